#!/usr/bin/env python3
"""Draws the effect panels' shared bitmap set (the graphic-equaliser page
background, its slider, knob, power switch and clip LED images, the Close
and Help switches, and the plain plates of the slots no page draws) and
writes them as PNG files into app/resources/bitmaps/effectpanel. Switch
strips hold two frames stacked: normal above, pressed below. The pictures
carry no words of a language, so one file serves English and Japanese.
The output depends on nothing but this file.

    scripts/make-effectpanel-bitmaps.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

PANEL = (44, 50, 58)
PLATE = (28, 32, 38)
EDGE = (98, 110, 124)
FACE = (72, 82, 94)
FACE_DOWN = (40, 46, 54)
GLYPH = (226, 232, 238)
GLYPH_OFF = (110, 114, 118)
NAME_BOX = (214, 220, 200)
GROOVE = (12, 14, 18)
ACCENT = (90, 170, 230)
LED_OFF = (70, 30, 30)
LED_ON = (255, 60, 40)
POWER_ON = (80, 220, 120)

FONT = {
    "A": ["010", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"], "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"], "F": ["111", "100", "110", "100", "100"], "G": ["011", "100", "101", "101", "011"],
    "H": ["101", "101", "111", "101", "101"], "I": ["111", "010", "010", "010", "111"],
    "L": ["100", "100", "100", "100", "111"], "N": ["101", "111", "111", "111", "101"],
    "O": ["010", "101", "101", "101", "010"], "P": ["110", "101", "110", "100", "100"],
    "Q": ["010", "101", "101", "110", "011"], "R": ["110", "101", "110", "101", "101"],
    "S": ["011", "100", "010", "001", "110"], "T": ["111", "010", "010", "010", "010"],
    "U": ["101", "101", "101", "101", "111"], "W": ["101", "101", "111", "111", "101"],
    "0": ["010", "101", "101", "101", "010"], "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"], "+": ["000", "010", "111", "010", "000"],
    "-": ["000", "000", "111", "000", "000"], " ": ["000", "000", "000", "000", "000"],
}


class Image:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def box(self, x0, y0, x1, y1, c):
        for y in range(max(y0, 0), min(y1, self.h)):
            for x in range(max(x0, 0), min(x1, self.w)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.set(x, y0, c)
            self.set(x, y1 - 1, c)
        for y in range(y0, y1):
            self.set(x0, y, c)
            self.set(x1 - 1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.px[y][x] = c

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.box(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c)
            x += 4 * scale

    def paste(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                self.set(x0 + x, y0 + y, other.px[y][x])


def text_width(s, scale=1):
    return len(s) * 4 * scale - scale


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


def plate(w, h):
    img = Image(w, h, PANEL)
    img.frame(0, 0, w, h, EDGE)
    return img


def switch_frame(w, h, label, down, enabled=True):
    img = Image(w, h, FACE_DOWN if down else FACE)
    img.frame(0, 0, w, h, EDGE if enabled else GLYPH_OFF)
    off = 1 if down else 0
    img.text((w - text_width(label, 2)) // 2 + off, (h - 10) // 2 + off, label, GLYPH if enabled else GLYPH_OFF, 2)
    return img


def switch_strip(w, h, label):
    img = Image(w, 2 * h, FACE)
    img.paste(switch_frame(w, h, label, False), 0, 0)
    img.paste(switch_frame(w, h, label, True), 0, h)
    return img


def power_strip(on):
    img = Image(43, 36, FACE)
    for frame, down in ((0, False), (18, True)):
        part = Image(43, 18, FACE_DOWN if down else FACE)
        part.frame(0, 0, 43, 18, EDGE)
        part.disc(9, 9, 4, POWER_ON if on else LED_OFF)
        part.text(17, 6, "ON" if on else "OFF", GLYPH)
        img.paste(part, 0, frame)
    return img


def led():
    img = Image(14, 28, PLATE)
    for top, colour in ((0, LED_OFF), (14, LED_ON)):
        part = Image(14, 14, PLATE)
        part.disc(7, 7, 5, colour)
        img.paste(part, 0, top)
    return img


def slider_track():
    img = Image(13, 87, PANEL)
    img.box(5, 4, 8, 83, GROOVE)
    for y in (11, 43, 75):
        img.box(0, y, 3, y + 1, EDGE)
        img.box(10, y, 13, y + 1, EDGE)
    return img


def slider_thumb():
    img = Image(11, 21, FACE)
    img.frame(0, 0, 11, 21, GLYPH)
    img.box(1, 10, 10, 11, ACCENT)
    return img


def knob_face():
    # The corners match the well drawn around the knob on the page.
    img = Image(31, 31, PLATE)
    img.disc(15.5, 15.5, 15, EDGE)
    img.disc(15.5, 15.5, 13, FACE)
    return img


def knob_mask():
    # Black shows the face: the whole square, since the knob's window has no
    # page behind it to show through.
    return Image(31, 31, (0, 0, 0))


def graph_eq_background():
    img = Image(561, 332, PANEL)
    img.frame(0, 0, 561, 332, EDGE)
    img.text(72, 14, "GRAPHIC EQ", GLYPH, 2)
    for k in range(15):
        x = 36 + 31 * k
        # The slider windows sit at (x - 20, 63) and (x - 20, 198), 13 x 87.
        for top in (63, 198):
            img.box(x - 22, top - 2, x - 5, top + 89, PLATE)
        img.box(x - 27, 157, x, 172, PLATE)
        img.box(x - 27, 292, x, 307, PLATE)
    img.text(8, 180, "GAIN", GLYPH_OFF)
    img.text(8, 315, "WIDTH", GLYPH_OFF)
    img.text(486, 72, "CLIP", GLYPH)
    img.box(514, 63, 536, 85, PLATE)
    img.text(482, 110, "IN", GLYPH)
    img.text(476, 165, "OUT", GLYPH)
    for y in (99, 154):
        img.disc(524.5, y + 15.5, 18, PLATE)
    img.box(403, 34, 561 - 1, 57, EDGE)
    img.box(405, 36, 559, 55, NAME_BOX)
    img.box(487, 275, 554, 321, PLATE)
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "app", "resources",
                                                             "bitmaps", "effectpanel")
    os.makedirs(out, exist_ok=True)
    pictures = {}
    for rid in (355, 472, 474, 475, 471, 473, 477, 476, 478, 479, 492, 622, 623, 624, 625, 626, 674, 675, 680):
        pictures[rid] = plate(522, 179)
    pictures[356] = power_strip(True)
    pictures[357] = power_strip(False)
    for rid in (368, 480, 485, 484, 486, 483, 482):
        pictures[rid] = switch_strip(63, 20, "")
    pictures[469] = switch_strip(63, 20, "CLOSE")
    pictures[470] = switch_frame(63, 20, "CLOSE", False, enabled=False)
    pictures[489] = knob_face()
    for rid in (358, 360, 488):
        pictures[rid] = plate(18, 36)
    pictures[361] = slider_track()
    pictures[362] = slider_thumb()
    pictures[364] = plate(286, 79)
    pictures[627] = plate(286, 79)
    pictures[366] = led()
    pictures[549] = led()
    pictures[546] = graph_eq_background()
    pictures[550] = plate(22, 44)
    pictures[551] = plate(22, 44)
    pictures[679] = knob_mask()
    pictures[637] = switch_strip(63, 20, "HELP")
    for rid, img in pictures.items():
        write_png(os.path.join(out, "panel_%d.png" % rid), img)


if __name__ == "__main__":
    main()
