#!/usr/bin/python3
# Writes the page as one response, everything a first guess needs inside it: the style, the
# script, the rules as WebAssembly (in base64, which the script reads) and the window's icon, each
# in place of the link to its own file.
#   one-page.py OUTPUT PAGE.html STYLE.css SCRIPT.js RULES.wasm ICON.png
import base64
import sys


def inline(page, link, tag, body, after=""):
    """The page with its one link replaced by the element holding the body."""
    if f"</{tag}".lower() in body.lower():
        sys.exit(f"one-page.py: the {tag} holds </{tag}, which would end it early")
    if page.count(link) != 1:
        sys.exit(f"one-page.py: the page should link once to {link}")
    opening = link[:link.index(" src=")] + ">" if tag == "script" else f"<{tag}>"
    return page.replace(link, f"{opening}{body}</{tag}>{after}")


def main():
    output, page, style, script, rules, icon = sys.argv[1:]
    read = lambda name: open(name, encoding="utf-8").read().strip()
    in_base64 = lambda name: base64.b64encode(open(name, "rb").read()).decode()
    text = read(page) + "\n"
    text = inline(text, '<link rel="stylesheet" href="page.css">', "style", read(style))
    # After the script, which runs once the page has been read whole: a page cut short in the
    # rules still has a script to say so.
    text = inline(text, '<script type="module" src="main.js"></script>', "script", read(script),
                  f'\n<script id="rules" type="application/octet-stream">{in_base64(rules)}</script>')
    text = text.replace('"icon-32.png"', f'"data:image/png;base64,{in_base64(icon)}"')
    with open(output, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main()
