#!/usr/bin/env python3
"""Builds what the share stand-in serves for the skin changer's tests from its catalogue: every
skin's share id becomes a share of "<id>.zip" whose package is a small real zip.

    make_skin_shares.py CATALOGUE OUT_FOLDER [--captcha ID=CODE]... [--serve ID=ROUTE]... [--dead ID]...
                        [--name ID=NAME]...

--name hands the share's package out under another file name.

Writes OUT_FOLDER/share_catalogue.json and OUT_FOLDER/root/<id>.zip.
"""
import argparse
import json
import os
import zipfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("catalogue")
    parser.add_argument("out")
    parser.add_argument("--captcha", action="append", default=[])
    parser.add_argument("--serve", action="append", default=[])
    parser.add_argument("--dead", action="append", default=[])
    parser.add_argument("--name", action="append", default=[])
    args = parser.parse_args()
    captcha = dict(option.split("=", 1) for option in args.captcha)
    serve = dict(option.split("=", 1) for option in args.serve)
    names = dict(option.split("=", 1) for option in args.name)
    root = os.path.join(args.out, "root")
    os.makedirs(root, exist_ok=True)
    shares = []
    with open(args.catalogue, encoding="utf-8") as source:
        for line in source:
            fields = line.rstrip("\r\n").split("\t")
            if fields[0] != "skin":
                continue
            sid = fields[2]
            package = sid + ".zip"
            with zipfile.ZipFile(os.path.join(root, package), "w") as archive:
                # Big enough that a connection dropped after 200 bytes leaves most of it unsent.
                archive.writestr("skin-%s.txt" % sid, ("skin %s\r\n" % sid) * 200)
            share = {"id": sid, "name": names.get(sid, package), "package": package, "captcha": captcha.get(sid),
                     "dead": sid in args.dead}
            if sid in serve:
                share["serve"] = serve[sid]
            shares.append(share)
    with open(os.path.join(args.out, "share_catalogue.json"), "w", encoding="utf-8") as out:
        json.dump(shares, out, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
