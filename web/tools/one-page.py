#!/usr/bin/python3
# Writes the page as one response, everything a first guess needs inside it: the style, the
# script, the engine as WebAssembly (deflated, which the script inflates) and the window's icon,
# each in place of the link to its own file; and the page's content security policy, which lets
# it run its own script and style alone, by their digests. The page's comments, which a browser
# would only fetch, go; esbuild, which strips those of the script and the style, reads no HTML.
#   one-page.py OUTPUT PAGE.html STYLE.css SCRIPT.js ENGINE.wasm ICON.png
import base64
import hashlib
import re
import sys
import zlib


def inline(page, link, tag, body, after=""):
    """The page with its one link replaced by the element holding the body."""
    if f"</{tag}".lower() in body.lower():
        sys.exit(f"one-page.py: the {tag} holds </{tag}, which would end it early")
    if page.count(link) != 1:
        sys.exit(f"one-page.py: the page should link once to {link}")
    opening = link[:link.index(" src=")] + ">" if tag == "script" else f"<{tag}>"
    return page.replace(link, f"{opening}{body}</{tag}>{after}")


def policy(style, script):
    """Nothing from another origin, no script or style but the page's own, no eval but
    WebAssembly's compile; the icon and the first paint's face come inside the page."""
    digest = lambda text: "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"
    return "; ".join([
        "default-src 'self'",
        f"script-src 'self' {digest(script)} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "img-src 'self' data:",
        "font-src 'self' data:",
        "object-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])


def main():
    output, page, style_file, script_file, engine, icon = sys.argv[1:]
    read = lambda name: open(name, encoding="utf-8").read().strip()
    in_base64 = lambda name: base64.b64encode(open(name, "rb").read()).decode()
    style, script = read(style_file), read(script_file)
    text = re.sub(r"<!--.*?-->\n?", "", read(page), flags=re.S) + "\n"
    text = inline(text, '<link rel="stylesheet" href="page.css">', "style", style)
    # After the script, which runs once the page has been read whole: a page cut short in the
    # engine still has a script to say so. Deflated, in
    # base64, which a host's compression leaves as small as the deflated bytes; in hex, which the
    # browser could decode without inflating, it came to a tenth more.
    deflated = base64.b64encode(zlib.compress(open(engine, "rb").read(), 9)).decode()
    text = inline(text, '<script type="module" src="main.js"></script>', "script", script,
                  f'\n<script id="engine" type="application/octet-stream">{deflated}</script>')
    text = text.replace('"icon-32.png"', f'"data:image/png;base64,{in_base64(icon)}"')
    charset = '<meta charset="utf-8">\n'
    if text.count(charset) != 1:
        sys.exit("one-page.py: the page should name its charset once, first")
    text = text.replace(charset, charset + f'<meta http-equiv="Content-Security-Policy" content="{policy(style, script)}">\n')
    with open(output, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main()
