#!/usr/bin/python3
# Writes a file of the page without its comments, which a browser would only fetch: whole-line
# // comments (in scripts, and in the page's own script), /* */ in a style sheet, <!-- --> in the
# page. Several inputs are joined in order.
#   strip-comments.py OUTPUT INPUT...
import re
import sys

output, *inputs = sys.argv[1:]
text = ''.join(open(name, encoding='utf-8').read() for name in inputs)
if output.endswith('.css'):
    text = re.sub(r'/\*.*?\*/\n?', '', text, flags=re.S)
else:
    text = re.sub(r'^[ \t]*//.*\n', '', text, flags=re.M)
    text = re.sub(r'<!--.*?-->\n?', '', text, flags=re.S)
with open(output, 'w', encoding='utf-8') as out:
    out.write(text)
