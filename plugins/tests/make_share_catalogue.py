#!/usr/bin/env python3
"""Builds what the share stand-in serves for the plug-in tests from the plug-ins' catalogue
sources: every item's share id becomes a share of "<id>.zip" whose package is a small real zip
(one text file, "melvisk-<id>.txt"), so a press of any item can be downloaded and installed.

    make_share_catalogue.py OUT_FOLDER [--dead ID]... [--captcha ID=CODE]... SOURCE...

Writes OUT_FOLDER/share_catalogue.json, OUT_FOLDER/root/<id>.zip and OUT_FOLDER/share_links.txt,
one "<id> <path and query of the download link>" a line, the link the service hands out, for
tests that check what the press wrote.
"""
import argparse
import json
import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "standins"))
import share_service_routes  # noqa: E402

# Every item is made by a call that starts with its column, its row and its name, and whose
# quoted share id follows: downloadItem(0, 1, "name", 168, "C1RLzUFd") or namedButton(2, 2, "name", "DfEl8K9J").
ITEM_CALL = re.compile(r'\w+\(\s*\d+\s*,\s*\d+\s*,\s*"[^"]*"[^)"]*"([A-Za-z0-9]{8}|[A-Za-z0-9]{6})"')


def share_ids(source):
    with open(source, encoding="utf-8") as text:
        ids = ITEM_CALL.findall(text.read())
    return list(dict.fromkeys(ids))  # two items may share one id


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--dead", action="append", default=[])
    parser.add_argument("--captcha", action="append", default=[])
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()
    captcha = dict(option.split("=", 1) for option in args.captcha)
    root = os.path.join(args.out, "root")
    os.makedirs(root, exist_ok=True)
    shares, links = [], []
    for source in args.sources:
        for sid in share_ids(source):
            package = sid + ".zip"
            with zipfile.ZipFile(os.path.join(root, package), "w") as archive:
                archive.writestr("melvisk-%s.txt" % sid, "package %s\r\n" % sid)
            share = {"id": sid, "name": package, "package": package, "captcha": captcha.get(sid),
                     "dead": sid in args.dead}
            shares.append(share)
            v = share_service_routes._values(share)
            links.append("%s /file/%s?fid=%s&time=%s&sign=%s&expires=8h&r=%s&sharesign=%s\n" % (
                sid, v["md5"], v["fs_id"], v["time"], share_service_routes.urllib.parse.quote(v["sign"], safe=""),
                v["r"], v["sharesign"]))
    with open(os.path.join(args.out, "share_catalogue.json"), "w", encoding="utf-8") as out:
        json.dump(shares, out, ensure_ascii=False, indent=1)
    with open(os.path.join(args.out, "share_links.txt"), "w", encoding="ascii") as out:
        out.writelines(links)


if __name__ == "__main__":
    main()
