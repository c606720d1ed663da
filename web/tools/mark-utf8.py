#!/usr/bin/python3
# Copies a text file for the site, with a byte-order mark when it is not plain ASCII: a host that
# sends text files without a charset leaves the browser to guess, and it guesses wrong for UTF-8.
#   mark-utf8.py INPUT OUTPUT
import sys

source, output = sys.argv[1:]
text = open(source, 'rb').read()
bom = '\ufeff'.encode()
if not text.isascii() and not text.startswith(bom):
    text = bom + text
with open(output, 'wb') as out:
    out.write(text)
