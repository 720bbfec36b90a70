#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws TALVEN's toolbar and program icons and writes them as PNG files into res/icons.

Standard library only, so the icons can be redrawn anywhere: python3 tools/make-icons.py
"""
import os
import struct
import zlib

APP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "icons")

CLEAR = (0, 0, 0, 0)
INK = (40, 40, 48, 255)
PAPER = (252, 252, 246, 255)
FOLD = (214, 214, 206, 255)
BLUE = (0, 0, 195, 255)
GREEN = (0, 128, 0, 255)
RED = (200, 30, 30, 255)
YELLOW = (240, 196, 60, 255)
DARK_YELLOW = (176, 130, 20, 255)
GREY = (120, 120, 130, 255)

# 3x5 digits and letters, a row a string.
GLYPHS = {
    "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "011", "001", "111"],
    "4": ["101", "101", "111", "001", "001"],
    "8": ["111", "101", "111", "101", "111"],
    "K": ["101", "110", "100", "110", "101"],
    "T": ["111", "010", "010", "010", "010"],
    "?": ["111", "001", "011", "000", "010"],
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[CLEAR] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, colour)
            self.dot(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, colour)
            self.dot(x1, y, colour)

    def ring(self, cx, cy, inner, outer, colour):
        """The pixels between two circles round (cx, cy); a disc when inner is 0."""
        for y in range(self.height):
            for x in range(self.width):
                if inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2:
                    self.dot(x, y, colour)

    def text(self, x, y, text, colour, scale=2):
        for glyph in text:
            for row, bits in enumerate(GLYPHS[glyph]):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        self.fill(x + column * scale, y + row * scale,
                                  x + column * scale + scale - 1, y + row * scale + scale - 1,
                                  colour)
            x += 4 * scale

    def page(self, x0, y0, x1, y1):
        """A sheet with a folded top right corner."""
        self.fill(x0, y0, x1, y1, PAPER)
        self.frame(x0, y0, x1, y1, INK)
        for i in range(5):
            for j in range(5 - i):
                self.dot(x1 - j, y0 + i, CLEAR)
            self.dot(x1 - 4 + i, y0 + i, INK)
        self.fill(x1 - 4, y0 + 1, x1 - 4, y0 + 4, INK)
        self.fill(x1 - 3, y0 + 4, x1, y0 + 4, INK)

    def png(self, name):
        raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in self.pixels)
        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def release(label, colour):
    canvas = Canvas(32, 28)
    canvas.page(5, 1, 26, 26)
    canvas.text(9, 10, label, colour)
    canvas.fill(9, 22, 22, 22, GREY)
    return canvas


def text_lines(canvas, x0, x1, rows):
    for y in rows:
        canvas.fill(x0, y, x1, y, GREY)


def main():
    os.makedirs(OUT, exist_ok=True)
    release("14", BLUE).png("release14.png")
    release("13", BLUE).png("release13.png")
    release("12", BLUE).png("release12.png")
    release("2K", GREEN).png("a2000.png")
    release("18", GREEN).png("newrelease.png")

    help_icon = Canvas(32, 28)
    help_icon.ring(15.5, 13.5, 0, 12.5, BLUE)
    help_icon.text(10, 4, "?", PAPER, scale=4)
    help_icon.png("help.png")

    purge = Canvas(32, 28)
    purge.fill(8, 4, 23, 5, INK)
    purge.fill(13, 2, 18, 3, INK)
    purge.fill(9, 7, 22, 25, GREY)
    purge.frame(9, 7, 22, 25, INK)
    for x in (12, 15, 18):
        purge.fill(x, 10, x + 1, 22, PAPER)
    purge.png("purge.png")

    copy = Canvas(32, 28)
    copy.page(2, 1, 18, 19)
    text_lines(copy, 5, 13, (8, 11, 14))
    copy.page(12, 7, 29, 26)
    text_lines(copy, 15, 25, (14, 17, 20, 23))
    copy.png("copypaste.png")

    two = Canvas(32, 28)
    two.page(5, 1, 26, 26)
    two.fill(9, 9, 22, 10, BLUE)
    two.fill(9, 15, 22, 16, GREEN)
    text_lines(two, 9, 18, (21,))
    two.png("twoline.png")

    view = Canvas(32, 28)
    view.page(3, 1, 22, 26)
    text_lines(view, 6, 17, (8, 11, 14, 17, 20))
    view.ring(21.5, 15.5, 4.5, 6.5, INK)
    for i in range(6):
        view.fill(25 + i, 20 + i, 26 + i, 21 + i, INK)
    view.png("viewscript.png")

    folder = Canvas(32, 28)
    folder.fill(2, 6, 12, 9, DARK_YELLOW)
    folder.fill(2, 9, 27, 24, YELLOW)
    folder.frame(2, 9, 27, 24, DARK_YELLOW)
    folder.fill(22, 2, 24, 12, GREEN)
    folder.fill(18, 6, 28, 8, GREEN)
    folder.png("newfolder.png")

    # The program's icon at every size the icon theme uses, drawn on a 32-unit grid.
    for size in APP_ICON_SIZES:
        app = Canvas(size, size)
        unit = size / 32
        at = lambda v: int(round(v * unit))
        app.fill(0, 0, size - 1, size - 1, BLUE)
        app.page(at(6), at(3), at(26) - 1, at(29) - 1)
        scale = max(1, int(round(3 * unit)))
        app.text((size - 3 * scale) // 2, (size - 5 * scale) // 2 + at(1), "T", BLUE, scale=scale)
        app.png("talven-%d.png" % size)
    write_ico("talven.ico", (16, 24, 32, 48, 64, 256))


def write_ico(name, sizes):
    """The Windows icon of the program: the PNGs drawn above, each as one image of the file."""
    images = []
    for size in sizes:
        with open(os.path.join(OUT, "talven-%d.png" % size), "rb") as f:
            images.append((size, f.read()))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        side = size if size < 256 else 0  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(header + entries + data)


if __name__ == "__main__":
    main()
