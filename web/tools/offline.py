#!/usr/bin/python3
# Writes the service worker: the digest of every file of the site, which the worker checks what it
# stores against, the files every browser needs, and a name for the build's copy that changes
# whenever any file does. The page is stored as the folder's own address.
#   offline.py TEMPLATE OUTPUT SITE --always FILE... --others FILE...
import argparse
import base64
import hashlib
import os


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("template")
    parser.add_argument("output")
    parser.add_argument("site")
    parser.add_argument("--always", nargs="+", required=True)
    parser.add_argument("--others", nargs="+", required=True)
    args = parser.parse_args()

    def name(path):
        relative = os.path.relpath(path, args.site).replace(os.sep, "/")
        return "./" if relative == "index.html" else relative

    digests = {}
    for path in sorted(set(args.always + args.others), key=name):
        with open(path, "rb") as file:
            digests[name(path)] = hashlib.sha256(file.read()).digest()
    build = hashlib.sha256("".join(f"{key} {value.hex()}\n" for key, value in digests.items()).encode()).hexdigest()[:16]
    listing = "\n".join(f"  '{key}': 'sha256-{base64.b64encode(value).decode()}'," for key, value in digests.items())
    always = ", ".join(f"'{key}'" for key in ["./"] + [name(path) for path in args.always])

    with open(args.template, encoding="utf-8") as file:
        text = file.read()
    text = text.replace("@ZARN_BUILD@", build).replace("@ZARN_DIGESTS@", listing).replace("@ZARN_OFFLINE_FILES@", always)
    with open(args.output, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main()
