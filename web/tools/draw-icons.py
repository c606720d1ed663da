#!/usr/bin/python3
# Draws the page's icons from the program's one 32 x 32 picture, as the desktop's icon tool does:
# each size a whole multiple of it, so that it shows the very same design, and the maskable ones
# that a phone cuts to a circle, the picture within the circle on a full background.
#   draw-icons.py ICON.xpm BACKGROUND FOLDER
import os
import sys

from PIL import Image


def main():
    icon, background, folder = sys.argv[1:]
    picture = Image.open(icon).convert("RGBA")
    side = picture.width
    scaled = lambda size: picture.resize((size, size), Image.NEAREST)
    save = lambda image, name: image.save(os.path.join(folder, name), "PNG", optimize=True)
    for size in (32, 192, 512):
        save(scaled(size), f"icon-{size}.png")
    for size in (192, 512):
        inner = size * 9 // 16 // side * side
        canvas = Image.new("RGBA", (size, size), background)
        canvas.alpha_composite(scaled(inner), ((size - inner) // 2,) * 2)
        save(canvas, f"icon-maskable-{size}.png")


if __name__ == "__main__":
    main()
