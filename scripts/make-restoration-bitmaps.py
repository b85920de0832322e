#!/usr/bin/env python3
"""Draws the restoration chain window's background and switch strips (two
frames stacked: normal above, pressed below) and writes them as PNG files
into app/resources/bitmaps/restoration. The output depends on nothing but
this file.

    scripts/make-restoration-bitmaps.py [output folder]
"""

import os
import struct
import sys
import zlib

PANEL = (46, 52, 60)
PLATE = (30, 34, 40)
EDGE = (96, 108, 120)
FACE = (70, 80, 92)
FACE_DOWN = (40, 46, 54)
OFF = (58, 62, 66)
GLYPH = (230, 236, 240)
GLYPH_OFF = (110, 114, 118)
LAMP = (80, 220, 120)
AMBER = (240, 180, 60)

DIGITS = {
    "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"],
    "3": ["110", "001", "010", "001", "110"],
    "4": ["101", "101", "111", "001", "001"],
}


class Image:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def box(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.set(x, y0, c)
            self.set(x, y1 - 1, c)
        for y in range(y0, y1):
            self.set(x0, y, c)
            self.set(x1 - 1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def digit(self, x, y, d, c, scale=2):
        for row, bits in enumerate(DIGITS[d]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    self.box(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c)


def write_png(path, img):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in img.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", img.w, img.h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def background():
    img = Image(260, 345, PANEL)
    img.frame(0, 0, 260, 345, EDGE)
    for i in range(4):
        y = 45 + 55 * i
        img.box(8, y, 252, y + 40, PLATE)
        img.frame(8, y, 252, y + 40, EDGE)
        img.digit(14, y + 14, str(i + 1), AMBER)
    img.box(8, 258, 252, 340, PLATE)
    img.frame(8, 258, 252, 340, EDGE)
    # The chain's direction: a rail down the slot numbers.
    for y in range(85, 210, 55):
        img.line(17, y + 1, 17, y + 14, EDGE)
    return img


def strip(w, h, glyph, lamp=None, disabled=False):
    """Two frames w x h: normal above, pressed below."""
    img = Image(w, 2 * h, PANEL)
    for k, face in enumerate((OFF if disabled else FACE, OFF if disabled else FACE_DOWN)):
        y0 = k * h
        img.box(0, y0, w, y0 + h, face)
        img.frame(0, y0, w, y0 + h, EDGE)
        colour = GLYPH_OFF if disabled else GLYPH
        glyph(img, w, y0, h, colour)
        if lamp and not disabled:
            img.box(4, y0 + h // 2 - 2, 8, y0 + h // 2 + 2, lamp)
    return img


def play(img, w, y0, h, c):
    cx, cy = w // 2 - 4, y0 + h // 2
    for i in range(10):
        img.line(cx + i, cy - (9 - i) // 2, cx + i, cy + (9 - i) // 2, c)


def tick(img, w, y0, h, c):
    cx, cy = w // 2, y0 + h // 2
    img.line(cx - 8, cy, cx - 3, cy + 5, c)
    img.line(cx - 3, cy + 5, cx + 8, cy - 6, c)
    img.line(cx - 8, cy + 1, cx - 3, cy + 6, c)
    img.line(cx - 3, cy + 6, cx + 8, cy - 5, c)


def cross(img, w, y0, h, c):
    cx, cy = w // 2, y0 + h // 2
    for d in (0, 1):
        img.line(cx - 6 + d, cy - 6, cx + 6 + d, cy + 6, c)
        img.line(cx - 6 + d, cy + 6, cx + 6 + d, cy - 6, c)


def arrow(down):
    def draw(img, w, y0, h, c):
        cx, cy = w // 2, y0 + h // 2
        img.box(cx - 10, cy + 7, cx + 11, cy + 9, c)  # the tray
        img.box(cx - 1, cy - 8, cx + 2, cy + 4, c)
        for i in range(6):
            y = cy + 4 - i if down else cy - 8 + i
            img.line(cx - 5 + i, y, cx + 5 - i, y, c)
    return draw


def pencil(img, w, y0, h, c):
    cx, cy = w // 2, y0 + h // 2
    for d in (0, 1, 2):
        img.line(cx - 7 + d, cy + 6, cx + 5 + d, cy - 6, c)
    img.set(cx - 8, cy + 7, c)


def question(img, w, y0, h, c):
    cx, cy = w // 2, y0 + h // 2
    img.line(cx - 4, cy - 5, cx - 2, cy - 7, c)
    img.line(cx - 2, cy - 7, cx + 2, cy - 7, c)
    img.line(cx + 2, cy - 7, cx + 4, cy - 5, c)
    img.line(cx + 4, cy - 5, cx, cy - 1, c)
    img.line(cx, cy - 1, cx, cy + 2, c)
    img.box(cx, cy + 5, cx + 2, cy + 7, c)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "app", "resources", "bitmaps", "restoration")
    os.makedirs(out, exist_ok=True)
    pictures = {
        "background": background(),
        "edit": strip(40, 30, pencil),
        "apply": strip(66, 30, tick),
        "apply_disabled": strip(66, 30, tick, disabled=True),
        "preview": strip(66, 30, play),
        "preview_on": strip(66, 30, play, lamp=LAMP),
        "preview_disabled": strip(66, 30, play, disabled=True),
        "close": strip(40, 30, cross),
        "load": strip(90, 30, arrow(True)),
        "load_disabled": strip(90, 30, arrow(True), disabled=True),
        "save": strip(90, 30, arrow(False)),
        "save_disabled": strip(90, 30, arrow(False), disabled=True),
        "help": strip(40, 30, question),
    }
    for name, img in pictures.items():
        write_png(os.path.join(out, name + ".png"), img)


if __name__ == "__main__":
    main()
