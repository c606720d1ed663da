#!/usr/bin/python3
# Draws the page's icons from the program's one 32 x 32 picture, as the desktop's icon tool does:
# each size a whole multiple of it, so that it shows the very same design, and the maskable ones
# that a phone cuts to a circle, the picture within the circle on a full background.
#   draw-icons.py ICON.xpm FOLDER
import os
import re
import struct
import sys
import zlib

BACKGROUND = (0xD8, 0xDD, 0xE3, 0xFF)


def read_xpm(path):
    """The picture's rows of RGBA pixels."""
    rows = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = map(int, rows[0].split()[:4])
    palette = {}
    for line in rows[1:1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()[-1]
        palette[key] = (0, 0, 0, 0) if value == "None" else tuple(bytes.fromhex(value[1:])) + (0xFF,)
    return [[palette[row[x:x + per_pixel]] for x in range(0, width * per_pixel, per_pixel)]
            for row in rows[1 + colours:1 + colours + height]]


def scaled(picture, factor):
    return [[pixel for pixel in row for _ in range(factor)] for row in picture for _ in range(factor)]


def on_background(picture, size):
    side = len(picture)
    at = (size - side) // 2
    canvas = [[BACKGROUND] * size for _ in range(size)]
    for y, row in enumerate(picture):
        for x, pixel in enumerate(row):
            if pixel[3]:
                canvas[at + y][at + x] = pixel
    return canvas


def write_png(path, picture):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = [bytes(channel for pixel in row for channel in pixel) for row in picture]
    unfiltered = b"".join(b"\0" + row for row in rows)
    # Each row as it differs from the one above (PNG's "up" filter): a scaled picture's repeated
    # rows come to nothing. The smaller of the two.
    up = b"\0" + rows[0] + b"".join(b"\2" + bytes((a - b) & 0xFF for a, b in zip(row, above))
                                     for above, row in zip(rows, rows[1:]))
    data = min(zlib.compress(unfiltered, 9), zlib.compress(up, 9), key=len)
    header = struct.pack(">IIBBBBB", len(picture[0]), len(picture), 8, 6, 0, 0, 0)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def main():
    icon, folder = sys.argv[1:]
    picture = read_xpm(icon)
    side = len(picture)
    for size in (32, 192, 512):
        write_png(os.path.join(folder, f"icon-{size}.png"), scaled(picture, size // side))
    for size in (192, 512):
        inner = size * 9 // 16 // side * side
        write_png(os.path.join(folder, f"icon-maskable-{size}.png"), on_background(scaled(picture, inner // side), size))


if __name__ == "__main__":
    main()
