#!/usr/bin/env python3
"""Draws the tool bars' image strips (18 x 17 pixels per button, magenta
background) and writes them as PNG files into app/resources/bitmaps.

Each strip exists twice: in colour for the normal images and in grey for the
disabled ones. Run it again after changing a picture; the output depends on
nothing but this file.

    scripts/make-toolbar-bitmaps.py [output folder]
"""

import os
import struct
import sys
import zlib

W, H = 18, 17
MAGENTA = (255, 0, 255)

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
DARK = (64, 64, 64)
BLUE = (0, 64, 192)
LIGHTBLUE = (96, 160, 240)
RED = (208, 0, 0)
GREEN = (0, 144, 0)
YELLOW = (240, 200, 0)
ORANGE = (240, 128, 0)
PAPER = (250, 250, 240)
WAVE = (0, 112, 64)

# A 3 x 5 font for the few letters the pictures carry.
FONT = {
    "A": ["010", "101", "111", "101", "101"],
    "B": ["110", "101", "110", "101", "110"],
    "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"],
    "G": ["011", "100", "101", "101", "011"],
    "H": ["101", "101", "111", "101", "101"],
    "I": ["111", "010", "010", "010", "111"],
    "L": ["100", "100", "100", "100", "111"],
    "M": ["101", "111", "111", "101", "101"],
    "N": ["110", "101", "101", "101", "101"],
    "P": ["110", "101", "110", "100", "100"],
    "R": ["110", "101", "110", "101", "101"],
    "S": ["011", "100", "010", "001", "110"],
    "T": ["111", "010", "010", "010", "010"],
    "V": ["101", "101", "101", "101", "010"],
    "X": ["101", "101", "010", "101", "101"],
    "?": ["110", "001", "010", "000", "010"],
    "+": ["000", "010", "111", "010", "000"],
    "-": ["000", "000", "111", "000", "000"],
    "0": ["111", "101", "101", "101", "111"],
}


class Image:
    def __init__(self):
        self.px = [[MAGENTA] * W for _ in range(H)]

    def set(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def text(self, x, y, s, c):
        for ch in s:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.set(x + col, y + row, c)
            x += 4

    def triangle(self, x, y, size, direction, c):
        """A filled triangle pointing left or right, its flat side at x."""
        for i in range(size):
            half = size - 1 - i
            for dy in range(-half, half + 1):
                self.set(x + (i if direction > 0 else -i), y + dy, c)


# Pieces the pictures share.

def page(img, fold=True):
    img.rect(3, 1, 13, 15, PAPER)
    img.frame(3, 1, 13, 15, DARK)
    if fold:
        img.line(10, 1, 13, 4, DARK)
        img.rect(11, 1, 13, 2, MAGENTA)
        img.set(13, 3, MAGENTA)


def wave(img, x0, x1, y, c, amp=3):
    shape = [0, 2, 3, 2, 0, -2, -3, -2]
    for x in range(x0, x1 + 1):
        dy = round(shape[(x - x0) % len(shape)] * amp / 3)
        img.line(x, y, x, y - dy, c)


def floppy(img):
    img.rect(2, 1, 15, 15, BLUE)
    img.rect(5, 1, 12, 6, WHITE)
    img.rect(10, 2, 11, 5, DARK)
    img.rect(4, 9, 13, 15, PAPER)


def speaker(img, x, y):
    img.rect(x, y + 2, x + 2, y + 5, DARK)
    for i in range(4):
        img.line(x + 3 + i, y + 2 - i, x + 3 + i, y + 5 + i, DARK)


def arrow_curve(img, direction, c):
    # A bent arrow for undo (left) and redo (right).
    if direction < 0:
        img.line(5, 6, 12, 6, c)
        img.line(12, 6, 14, 8, c)
        img.line(14, 8, 14, 11, c)
        img.line(14, 11, 12, 13, c)
        img.triangle(5, 6, 4, -1, c)
    else:
        img.line(5, 6, 12, 6, c)
        img.line(5, 6, 3, 8, c)
        img.line(3, 8, 3, 11, c)
        img.line(3, 11, 5, 13, c)
        img.triangle(12, 6, 4, 1, c)


def selection(img):
    img.rect(1, 3, 16, 13, WHITE)
    img.frame(1, 3, 16, 13, GREY)
    img.rect(6, 4, 11, 12, LIGHTBLUE)
    wave(img, 2, 15, 8, WAVE)


def marker_flag(img, x, c):
    img.line(x, 2, x, 15, DARK)
    img.rect(x + 1, 2, x + 5, 5, c)


# The pictures, one function per button.

def new_file(img):
    page(img)
    img.text(6, 8, "+", GREEN)


def open_file(img):
    img.rect(1, 5, 14, 14, YELLOW)
    img.frame(1, 5, 14, 14, DARK)
    img.rect(1, 3, 6, 5, YELLOW)
    img.frame(1, 3, 6, 5, DARK)
    img.line(4, 8, 17, 8, DARK)
    img.line(4, 8, 1, 14, DARK)


def save(img):
    floppy(img)


def save_as(img):
    floppy(img)
    img.text(5, 10, "A", RED)


def import_midi(img):
    page(img)
    img.rect(6, 11, 8, 13, BLACK)
    img.line(8, 5, 8, 12, BLACK)
    img.line(8, 5, 11, 7, BLACK)


def mixer(img):
    img.rect(1, 2, 16, 14, GREY)
    for x in (4, 9, 14):
        img.line(x, 3, x, 13, BLACK)
    img.rect(3, 5, 5, 6, WHITE)
    img.rect(8, 9, 10, 10, WHITE)
    img.rect(13, 7, 15, 8, WHITE)


def playlist(img):
    img.rect(1, 1, 16, 15, WHITE)
    img.frame(1, 1, 16, 15, DARK)
    for y in (4, 8, 12):
        img.rect(3, y, 4, y + 1, BLUE)
        img.line(6, y, 14, y, DARK)


def context_help(img):
    img.line(1, 1, 1, 11, BLACK)
    img.line(1, 1, 8, 8, BLACK)
    img.line(1, 11, 4, 8, BLACK)
    img.line(4, 8, 8, 8, BLACK)
    img.text(11, 7, "?", BLUE)


def undo(img):
    arrow_curve(img, -1, BLUE)


def redo(img):
    arrow_curve(img, 1, BLUE)


def undo_history(img):
    img.rect(2, 1, 15, 15, WHITE)
    img.frame(2, 1, 15, 15, DARK)
    for y in (4, 7, 10, 13):
        img.line(4, y, 13, y, GREY)
    img.rect(4, 6, 13, 8, LIGHTBLUE)


def cut(img):
    img.line(4, 1, 11, 11, DARK)
    img.line(13, 1, 6, 11, DARK)
    img.frame(2, 11, 6, 15, RED)
    img.frame(11, 11, 15, 15, RED)


def trim(img):
    img.rect(1, 3, 16, 13, WHITE)
    img.frame(1, 3, 16, 13, GREY)
    img.rect(5, 4, 12, 12, LIGHTBLUE)
    wave(img, 5, 12, 8, WAVE)
    img.line(4, 2, 4, 14, RED)
    img.line(13, 2, 13, 14, RED)


def copy(img):
    img.rect(1, 1, 10, 11, WHITE)
    img.frame(1, 1, 10, 11, DARK)
    img.rect(6, 5, 16, 15, WHITE)
    img.frame(6, 5, 16, 15, DARK)
    wave(img, 7, 15, 10, WAVE, 2)


def paste(img):
    img.rect(2, 2, 13, 15, ORANGE)
    img.frame(2, 2, 13, 15, DARK)
    img.rect(5, 1, 10, 3, GREY)
    img.rect(8, 7, 16, 15, WHITE)
    img.frame(8, 7, 16, 15, DARK)


def merge(img):
    wave(img, 1, 16, 5, WAVE, 2)
    wave(img, 1, 16, 12, BLUE, 2)
    img.text(7, 6, "+", RED)


def erase(img):
    img.rect(1, 8, 16, 8, GREY)
    wave(img, 1, 5, 8, WAVE)
    wave(img, 12, 16, 8, WAVE)
    img.line(6, 4, 11, 12, RED)
    img.line(11, 4, 6, 12, RED)


def zero_inward(img):
    img.line(1, 8, 16, 8, GREY)
    img.line(8, 2, 8, 14, DARK)
    img.line(9, 2, 9, 14, DARK)
    img.triangle(6, 8, 3, 1, RED)
    img.triangle(11, 8, 3, -1, RED)
    img.line(1, 8, 5, 8, RED)
    img.line(12, 8, 16, 8, RED)


def zero_outward(img):
    img.line(1, 8, 16, 8, GREY)
    img.line(8, 2, 8, 14, DARK)
    img.line(9, 2, 9, 14, DARK)
    img.triangle(2, 8, 3, -1, RED)
    img.triangle(15, 8, 3, 1, RED)
    img.line(3, 8, 6, 8, RED)
    img.line(11, 8, 14, 8, RED)


def ruler_unit(img):
    img.rect(1, 10, 16, 15, YELLOW)
    img.frame(1, 10, 16, 15, DARK)
    for x in range(3, 16, 3):
        img.line(x, 10, x, 12, DARK)
    img.text(2, 2, "T", BLUE)
    img.text(7, 2, "S", BLUE)
    img.text(12, 2, "B", BLUE)


def display_all(img):
    img.rect(1, 3, 16, 13, WHITE)
    img.frame(1, 3, 16, 13, GREY)
    wave(img, 2, 15, 8, WAVE)
    img.triangle(1, 1, 2, 1, BLUE)
    img.line(1, 1, 16, 1, BLUE)
    img.triangle(16, 1, 2, -1, BLUE)


def cursor_edit(img):
    img.line(8, 1, 8, 15, BLACK)
    img.line(6, 1, 10, 1, BLACK)
    img.line(6, 15, 10, 15, BLACK)


def cursor_zoom(img):
    img.frame(2, 2, 10, 10, DARK)
    img.rect(3, 3, 9, 9, LIGHTBLUE)
    img.line(10, 10, 15, 15, DARK)
    img.line(11, 10, 16, 15, DARK)
    img.text(5, 4, "+", BLACK)


def cursor_hand(img):
    img.rect(4, 7, 13, 14, ORANGE)
    for x in (4, 7, 10, 13):
        img.rect(x, 2 if x in (7, 10) else 4, x + 1, 7, ORANGE)
    img.frame(4, 7, 13, 14, DARK)


def cursor_pen(img):
    img.line(3, 14, 13, 4, DARK)
    img.line(4, 14, 14, 4, BLUE)
    img.line(4, 15, 15, 4, DARK)
    img.rect(13, 2, 15, 4, RED)


def automation(img):
    img.rect(1, 2, 16, 14, WHITE)
    img.frame(1, 2, 16, 14, GREY)
    pts = [(2, 11), (6, 5), (11, 9), (15, 4)]
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        img.line(xa, ya, xb, yb, RED)
    for x, y in pts:
        img.rect(x - 1, y - 1, x + 1, y + 1, BLUE)


def overview_volume(img):
    img.rect(1, 2, 16, 14, WHITE)
    img.frame(1, 2, 16, 14, GREY)
    img.text(3, 6, "V", RED)
    img.line(8, 12, 15, 4, BLUE)


def overview_pan(img):
    img.rect(1, 2, 16, 14, WHITE)
    img.frame(1, 2, 16, 14, GREY)
    img.text(3, 6, "P", RED)
    img.line(8, 8, 15, 8, BLUE)
    img.line(11, 4, 11, 12, BLUE)


def go_beginning(img):
    img.rect(3, 3, 4, 13, BLACK)
    img.triangle(10, 8, 6, -1, BLACK)
    img.triangle(15, 8, 6, -1, BLACK)


def rewind(img):
    img.triangle(8, 8, 6, -1, BLACK)
    img.triangle(14, 8, 6, -1, BLACK)


def fast_forward(img):
    img.triangle(3, 8, 6, 1, BLACK)
    img.triangle(9, 8, 6, 1, BLACK)


def go_end(img):
    img.triangle(2, 8, 6, 1, BLACK)
    img.triangle(7, 8, 6, 1, BLACK)
    img.rect(13, 3, 14, 13, BLACK)


def play(img):
    img.triangle(5, 8, 7, 1, GREEN)


def stop(img):
    img.rect(4, 4, 13, 13, BLUE)


def record(img):
    for y in range(H):
        for x in range(W):
            if (x - 8.5) ** 2 + (y - 8) ** 2 <= 26:
                img.set(x, y, RED)


def pause(img):
    img.rect(4, 3, 7, 13, BLUE)
    img.rect(10, 3, 13, 13, BLUE)


def gain(img):
    img.text(2, 2, "G", RED)
    wave(img, 1, 16, 12, WAVE, 3)
    img.triangle(13, 3, 3, -1, BLUE)


def normalize(img):
    img.line(1, 2, 16, 2, RED)
    img.line(1, 14, 16, 14, RED)
    wave(img, 1, 16, 8, WAVE, 5)


def fade_in(img):
    img.line(1, 14, 16, 2, BLUE)
    img.line(1, 14, 16, 14, GREY)
    for x in range(1, 17, 2):
        img.line(x, 14, x, 14 - (x * 12) // 16, LIGHTBLUE)


def fade_out(img):
    img.line(1, 2, 16, 14, BLUE)
    img.line(1, 14, 16, 14, GREY)
    for x in range(1, 17, 2):
        img.line(x, 14, x, 2 + (x * 12) // 16, LIGHTBLUE)


def insert_silence(img):
    wave(img, 1, 5, 8, WAVE)
    img.line(6, 8, 11, 8, GREY)
    wave(img, 12, 16, 8, WAVE)
    img.line(6, 3, 11, 3, RED)
    img.line(8, 1, 8, 5, RED)
    img.line(9, 1, 9, 5, RED)


def restoration(img):
    wave(img, 1, 16, 9, WAVE)
    img.set(4, 3, RED)
    img.set(11, 14, RED)
    img.set(14, 4, RED)
    img.text(6, 1, "R", BLUE)


def add_marker(img):
    marker_flag(img, 4, RED)
    img.text(11, 9, "+", GREEN)


def add_division(img):
    marker_flag(img, 4, BLUE)
    img.text(11, 9, "+", GREEN)


def go_top_marker(img):
    marker_flag(img, 10, RED)
    img.triangle(3, 8, 4, -1, BLACK)
    img.rect(1, 4, 1, 12, BLACK)


def go_previous_marker(img):
    marker_flag(img, 10, RED)
    img.triangle(3, 8, 4, -1, BLACK)


def go_next_marker(img):
    marker_flag(img, 3, RED)
    img.triangle(13, 8, 4, 1, BLACK)


def go_end_marker(img):
    marker_flag(img, 3, RED)
    img.triangle(12, 8, 4, 1, BLACK)
    img.rect(16, 4, 16, 12, BLACK)


def marker_list(img):
    img.rect(1, 1, 16, 15, WHITE)
    img.frame(1, 1, 16, 15, DARK)
    for y in (4, 8, 12):
        img.rect(3, y - 1, 4, y + 1, RED)
        img.line(6, y, 14, y, DARK)


# The edit bar's alternate strip marks the cursor-mode buttons with a frame,
# the look the wave editor switches in.
def framed(picture):
    def draw(img):
        picture(img)
        img.frame(0, 0, W - 1, H - 1, ORANGE)
    return draw


MAIN = [new_file, open_file, save, save_as, import_midi, mixer, playlist, context_help]
EDIT = [undo, redo, undo_history, cut, trim, copy, paste, merge, erase, zero_inward, zero_outward,
        ruler_unit, display_all, cursor_edit, cursor_zoom, cursor_hand, cursor_pen, automation,
        overview_volume, overview_pan]
EDIT_ALTERNATE = EDIT[:13] + [framed(p) for p in EDIT[13:17]] + EDIT[17:]
PLAY = [go_beginning, rewind, fast_forward, go_end, play, stop, record, pause]
PROCESS = [gain, normalize, fade_in, fade_out, insert_silence, restoration]
MARKER = [add_marker, add_division, go_top_marker, go_previous_marker, go_next_marker, go_end_marker,
          marker_list]


def grey(c):
    if c == MAGENTA:
        return c
    level = (c[0] * 30 + c[1] * 59 + c[2] * 11) // 100
    # Light and flat, as disabled buttons look.
    level = 128 + level // 2
    return (level, level, level)


def strip(pictures, disabled):
    rows = [[] for _ in range(H)]
    for picture in pictures:
        img = Image()
        picture(img)
        for y in range(H):
            rows[y].extend(grey(c) if disabled else c for c in img.px[y])
    return rows


def write_png(path, rows):
    width = len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for c in row for v in c) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


BITMAPS = [
    ("toolbar_main.png", MAIN, False),
    ("toolbar_main_off.png", MAIN, True),
    ("toolbar_edit.png", EDIT, False),
    ("toolbar_edit_off.png", EDIT, True),
    ("toolbar_play.png", PLAY, False),
    ("toolbar_play_off.png", PLAY, True),
    ("toolbar_process.png", PROCESS, False),
    ("toolbar_process_off.png", PROCESS, True),
    ("toolbar_marker.png", MARKER, False),
    ("toolbar_marker_off.png", MARKER, True),
    ("toolbar_edit_alt.png", EDIT_ALTERNATE, False),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "app", "resources", "bitmaps")
    os.makedirs(out, exist_ok=True)
    for name, pictures, disabled in BITMAPS:
        write_png(os.path.join(out, name), strip(pictures, disabled))


if __name__ == "__main__":
    main()
