#!/usr/bin/env python3
"""Turns the catalogue data file (skin_catalogue.txt) into the compiled table.

    make_skin_catalogue.py SOURCE OUT_CPP

The texts stay UTF-8 in the generated source; the compiler makes them GBK like every literal.
"""
import sys


def read_catalogue(path):
    heroes = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if fields[0] == "hero" and len(fields) == 2:
                heroes.append((fields[1], []))
            elif fields[0] == "skin" and len(fields) == 3 and heroes and len(heroes[-1][1]) < 4:
                heroes[-1][1].append((fields[1], fields[2]))
            else:
                sys.exit("%s:%d: not a hero or skin line (or a fifth skin)" % (path, number))
    return heroes


def literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    source, out = sys.argv[1:3]
    heroes = read_catalogue(source)
    lines = ["// Made by make_skin_catalogue.py from skin_catalogue.txt; edit that file instead.",
             '#include "skins/skin_catalogue.h"', "", "namespace melvisk::skins {", "",
             "const std::vector<HeroEntry>& skinCatalogue() {",
             "  static const std::vector<HeroEntry> table = {"]
    for combo, skins in heroes:
        entries = ", ".join("{%s, %s}" % (literal(name), literal(share)) for name, share in skins)
        lines.append("      {%s, {%s}}," % (literal(combo), entries))
    lines += ["  };", "  return table;", "}", "", "}  // namespace melvisk::skins", ""]
    with open(out, "w", encoding="utf-8") as target:
        target.write("\n".join(lines))


if __name__ == "__main__":
    main()
