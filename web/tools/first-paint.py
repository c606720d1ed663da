#!/usr/bin/python3
# Writes the characters of the page's markup that a browser draws: those it shows before any
# script has run, which come with the page, and all that it may show (the box, the menus and the
# ended notice once opened, and what the script takes from data- attributes), whose rest comes
# when first needed. Neither has what no browser draws: the title, the scripts, the style.
#   first-paint.py PAGE.html FIRST_PAINT.txt DRAWN.txt
import sys
from html.parser import HTMLParser

UNDRAWN = {"script", "style", "title"}
CLOSED = {"dialog", "noscript", "template"}
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}


class Texts(HTMLParser):
    def __init__(self):
        super().__init__()
        self.open = []  # each open element: drawn at all, and drawn at first
        self.first_paint = set()
        self.drawn = set()

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        for name, value in attrs:
            if name.startswith("data-") and value:
                self.drawn |= set(value)
        if tag in VOID:
            return
        drawn, at_first = self.open[-1] if self.open else (True, True)
        shut = tag in CLOSED or "hidden" in attributes or attributes.get("role") == "menu"
        self.open.append((drawn and tag not in UNDRAWN, at_first and tag not in UNDRAWN and not shut))

    def handle_endtag(self, tag):
        if tag not in VOID and self.open:
            self.open.pop()

    def handle_data(self, data):
        drawn, at_first = self.open[-1] if self.open else (True, True)
        if drawn:
            self.drawn |= set(data)
        if at_first:
            self.first_paint |= set(data)


def write(name, characters):
    with open(name, "w", encoding="utf-8") as file:
        file.write("".join(sorted(c for c in characters if c.isprintable())) + "\n")


def main():
    page, first_paint, drawn = sys.argv[1:]
    texts = Texts()
    texts.feed(open(page, encoding="utf-8").read())
    write(first_paint, texts.first_paint)
    write(drawn, texts.drawn)


if __name__ == "__main__":
    main()
