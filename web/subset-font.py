#!/usr/bin/python3
# Cuts a font down to the characters the program can show, under a new name, for the web page,
# which has no system fonts and downloads every glyph it carries: ASCII, kana and Japanese
# punctuation, every character of the given sources and every translation in the given Qt
# catalogues.
#   subset-font.py FONT OUTPUT FAMILY [--qm CATALOGUE]... SOURCE...
import argparse
import struct

from fontTools import subset
from fontTools.ttLib import TTFont

ALWAYS = [
    (0x20, 0x7E),      # ASCII
    (0x3000, 0x303F),  # Japanese punctuation
    (0x3041, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF01, 0xFF9F),  # full-width forms and half-width katakana
]

QM_MAGIC = bytes.fromhex("3CB86418CAEF9C95CD211CBF60A1BDDD")


def qm_translations(path):
    """The translated texts of a Qt catalogue (.qm)."""
    data = open(path, "rb").read()
    if not data.startswith(QM_MAGIC):
        raise SystemExit(f"{path}: not a Qt catalogue")
    at = len(QM_MAGIC)
    while at < len(data):
        tag, length = data[at], struct.unpack(">I", data[at + 1:at + 5])[0]
        at += 5
        if tag == 0x69:  # the messages
            yield from messages(data[at:at + length])
        at += length


def messages(block):
    at = 0
    while at < len(block):
        tag = block[at]
        at += 1
        if tag == 1:  # end of a message
            continue
        if tag == 5:  # an obsolete field of four bytes
            at += 4
            continue
        length = struct.unpack(">I", block[at:at + 4])[0]
        at += 4
        if length == 0xFFFFFFFF:
            continue
        if tag == 3:  # a translation, in UTF-16
            yield block[at:at + length].decode("utf-16-be")
        at += length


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("output")
    parser.add_argument("family")
    parser.add_argument("--qm", action="append", default=[])
    parser.add_argument("sources", nargs="+")
    arguments = parser.parse_args()

    characters = {chr(code) for first, last in ALWAYS for code in range(first, last + 1)}
    for source in arguments.sources:
        characters |= set(open(source, encoding="utf-8").read())
    for catalogue in arguments.qm:
        for text in qm_translations(catalogue):
            characters |= set(text)
    characters = {c for c in characters if c.isprintable()}

    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = TTFont(arguments.font, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)
    rename(font, arguments.family)
    font.save(arguments.output)


if __name__ == "__main__":
    main()
