#!/usr/bin/env python3
"""Draws the skin changer's pictures: our own simple pictures, a name on a coloured ground.

    make_skin_pictures.py CATALOGUE OUT_FOLDER ICON_FILE

OUT_FOLDER receives img/<English name>.jpg (54x54 portraits), imgs/<preview name> (160x248 skin
previews), the windows' backgrounds and buttons; ICON_FILE the program's icon.
"""
import concurrent.futures
import hashlib
import os
import subprocess
import sys

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def colour(name):
    d = hashlib.sha1(name.encode("utf-8")).digest()
    return "rgb(%d,%d,%d)" % (40 + d[0] % 140, 40 + d[1] % 140, 60 + d[2] % 140)


def picture(out, size, ground, text, points, extra=()):
    args = ["convert", "-size", size, "xc:" + ground, "-font", FONT, "-fill", "white", "-pointsize", str(points),
            "-gravity", "center"]
    if text:
        args += ["-annotate", "0", text]
    args += list(extra) + ["-quality", "90", out]
    return args


def main():
    catalogue, out, icon = sys.argv[1:4]
    heroes, previews = [], []
    with open(catalogue, encoding="utf-8") as source:
        for line in source:
            fields = line.rstrip("\r\n").split("\t")
            if fields[0] == "hero":
                heroes.append(fields[1])
            elif fields[0] == "skin":
                previews.append(fields[1])
    for folder in ("img", "imgs"):
        os.makedirs(os.path.join(out, folder), exist_ok=True)
    jobs = []
    for combo in heroes:
        english = combo.split("-", 1)[0]
        jobs.append(picture(os.path.join(out, "img", english + ".jpg"), "54x54", colour(english), english,
                            11 if len(english) <= 6 else 8))
    for name in previews:
        label = name[:-4].replace("-", "\n", 1)
        jobs.append(picture(os.path.join(out, "imgs", name), "160x248", colour(name), label, 18,
                            ["-stroke", "rgb(255,255,255)", "-fill", "none", "-draw", "rectangle 4,4 155,243"]))
    jobs.append(["convert", "-size", "700x420", "gradient:rgb(22,30,58)-rgb(58,40,86)", "-font", FONT,
                 "-fill", "rgb(230,200,120)", "-pointsize", "26", "-annotate", "+24+52", "velquin",
                 "-quality", "92", os.path.join(out, "skin_back.jpg")])
    # White is the help window's see-through colour: its rounded corners; a BMP keeps it exact.
    jobs.append(["convert", "-size", "452x310", "xc:white", "-fill", "rgb(34,44,86)",
                 "-draw", "roundrectangle 0,0 451,309 18,18", "-font", FONT, "-fill", "rgb(230,200,120)",
                 "-pointsize", "20", "-annotate", "+24+38", "查看说明", "-alpha", "off", "-type", "TrueColor",
                 "-define", "bmp:format=bmp3", os.path.join(out, "help_back.bmp")])
    jobs.append(picture(os.path.join(out, "help_close.jpg"), "103x34", "rgb(196,60,60)", "关闭", 15))
    jobs.append(picture(os.path.join(out, "search.jpg"), "32x32", "rgb(60,120,196)", "搜", 15))
    jobs.append(["convert", "-size", "32x32", "xc:rgb(58,40,86)", "-fill", "rgb(230,200,120)",
                 "-draw", "circle 16,16 16,3", "-fill", "rgb(58,40,86)", "-draw", "circle 16,16 16,9", icon])
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for args, result in zip(jobs, pool.map(lambda a: subprocess.run(a).returncode, jobs)):
            if result != 0:
                sys.exit("convert failed for %s" % args[-1])


if __name__ == "__main__":
    main()
