#!/usr/bin/python3
# Cuts a font down to the characters of the game's own texts and the digits of the numbers it
# writes, under a new name, as WOFF2, and writes its @font-face rule: the installed original first,
# the cut only for the characters it holds, so that a browser fetches it only where no earlier face
# has them. The cut goes in a file of its own, or with --inline into the rule itself. The texts of a
# C++ source are its string literals, of any other its whole text; characters of --leaving-out are
# left to another cut of the same family. With --typed, the rest of printable ASCII, which a player
# may type, is a second cut in a file of its own, fetched only once one of them is typed.
#   subset-font.py FONT OUTPUT.css FAMILY LOCAL_NAME [--woff2 FILE | --inline] [--typed FILE]
#                  [--leaving-out FILE] SOURCE...
import argparse
import base64
import io
import os
import re

from fontTools import subset
from fontTools.ttLib import TTFont


def rename(font, family):
    """The licence of the original faces asks a derived font to carry a name of its own."""
    postscript = family.replace(" ", "")
    names = {1: family, 3: postscript, 4: family, 6: postscript, 16: family, 17: "Regular"}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.removeNames(nameID=record.nameID, platformID=record.platformID,
                              platEncID=record.platEncID, langID=record.langID)
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)


def unicode_range(codes):
    """CSS ranges for a sorted list of code points."""
    ranges = []
    for code in codes:
        if ranges and ranges[-1][1] == code - 1:
            ranges[-1][1] = code
        else:
            ranges.append([code, code])
    return ", ".join(f"U+{first:X}" if first == last else f"U+{first:X}-{last:X}" for first, last in ranges)


def texts(source):
    """The characters a source may show: of C++, its string literals, but for the names of the
    files it includes and its escapes (line ends and quotes, which no control draws)."""
    text = open(source, encoding="utf-8").read()
    if source.endswith((".cpp", ".h")):
        text = re.sub(r"^\s*#.*$", "", text, flags=re.M)
        literals = re.findall(r'"((?:[^"\\\n]|\\.)*)"', text)
        return set(re.sub(r"\\.", "", "".join(literals)))
    return set(text)


def cut(original, family, codes, woff2):
    """The original cut to the code points, as WOFF2: its file's address, or with no file the data
    itself."""
    font = TTFont(original, recalcTimestamp=False)
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["EBDT", "EBLC", "EBSC", "gasp", "vhea", "vmtx", "VORG"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    rename(font, family)
    font.flavor = "woff2"
    if woff2:
        font.save(woff2)
        return os.path.basename(woff2)
    data = io.BytesIO()
    font.save(data)
    return f"data:font/woff2;base64,{base64.b64encode(data.getvalue()).decode()}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("css")
    parser.add_argument("family")
    parser.add_argument("local")
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--woff2")
    where.add_argument("--inline", action="store_true")
    parser.add_argument("--typed")
    parser.add_argument("--leaving-out")
    parser.add_argument("sources", nargs="+")
    arguments = parser.parse_args()

    characters = set("0123456789")
    for source in arguments.sources:
        characters |= texts(source)
    if arguments.leaving_out:
        characters -= set(open(arguments.leaving_out, encoding="utf-8").read())
    held = TTFont(arguments.font, recalcTimestamp=False).getBestCmap()
    codes = sorted(ord(c) for c in characters if c.isprintable() and ord(c) in held)
    cuts = [(codes, arguments.woff2)]
    if arguments.typed:
        cuts.append(([code for code in range(0x20, 0x7F) if code not in codes and code in held], arguments.typed))

    with open(arguments.css, "w", encoding="utf-8") as css:
        for cut_codes, woff2 in cuts:
            url = cut(arguments.font, arguments.family, cut_codes, woff2)
            css.write(f'@font-face {{\n  font-family: "{arguments.family}";\n'
                      f'  src: local("{arguments.local}"), url("{url}") format("woff2");\n'
                      f"  unicode-range: {unicode_range(cut_codes)};\n}}\n")


if __name__ == "__main__":
    main()
