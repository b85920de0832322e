#!/usr/bin/env python3
"""Draws the program's icon, a decaying tone burst on a dark rounded tile
with a selection over its tail, and writes it as cmake/install/quorlenace.svg
and as 48- and 128-pixel PNG files beside it (desktops that draw no SVG take
the PNG). The output depends on nothing but this file.

    scripts/make-icon.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

SIZE = 128  # the drawing's own units
TILE = (6, 6, 116, 116, 20)  # x, y, width, height, corner radius
TOP, BOTTOM = (0x2F, 0x4A, 0x6D), (0x14, 0x24, 0x3A)
AXIS = (0x5D, 0x7A, 0xA0)
WAVE = (0x7F, 0xE0, 0xA8)
SELECTION = (70, 18, 34, 92)
SELECTION_EDGE = (0xFF, 0xD1, 0x66)


def wave_points():
    points = []
    for i in range(97):
        t = i / 96
        envelope = math.sin(math.pi * t) ** 0.7 * (1 - 0.55 * t)
        points.append((16 + i, 64 - 40 * envelope * math.sin(2 * math.pi * 7.5 * t)))
    return points


def svg():
    x, y, w, h, r = TILE
    sx, sy, sw, sh = SELECTION
    hexc = lambda c: "#%02x%02x%02x" % c
    line = " ".join("%.1f,%.1f" % p for p in wave_points())
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{hexc(TOP)}"/>
      <stop offset="1" stop-color="{hexc(BOTTOM)}"/>
    </linearGradient>
  </defs>
  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="url(#tile)"/>
  <line x1="16" y1="64" x2="112" y2="64" stroke="{hexc(AXIS)}" stroke-width="2"/>
  <polyline points="{line}" fill="none" stroke="{hexc(WAVE)}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>
  <rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" rx="4" fill="#ffffff" fill-opacity="0.16" stroke="{hexc(SELECTION_EDGE)}" stroke-width="3"/>
</svg>
'''


def inside_rounded(px, py, x, y, w, h, r):
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return x <= px <= x + w and y <= py <= y + h and (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


def sample(px, py, segments):
    """The drawing's colour and coverage at one point, in drawing units."""
    x, y, w, h, r = TILE
    if not inside_rounded(px, py, x, y, w, h, r):
        return (0, 0, 0), 0.0
    colour = blend(TOP, BOTTOM, (py - y) / h)
    if 16 <= px <= 112 and abs(py - 64) <= 1:
        colour = AXIS
    sx, sy, sw, sh = SELECTION
    if sx <= px <= sx + sw and sy <= py <= sy + sh:
        colour = blend(colour, (255, 255, 255), 0.16)
    near = [s for s in segments if s[0][0] - 3 <= px <= s[1][0] + 3]
    if any(distance_to_segment(px, py, a, b) <= 2.5 for a, b in near):
        colour = WAVE
    edge = inside_rounded(px, py, sx - 1.5, sy - 1.5, sw + 3, sh + 3, 5.5) and not inside_rounded(
        px, py, sx + 1.5, sy + 1.5, sw - 3, sh - 3, 2.5)
    if edge:
        colour = SELECTION_EDGE
    return colour, 1.0


def png(pixels, size):
    rows = b"".join(b"\0" + bytes(v for p in pixels[y * size:(y + 1) * size] for v in p) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def raster(size, grid=4):
    points = wave_points()
    segments = list(zip(points, points[1:]))
    scale = SIZE / size
    pixels = []
    for y in range(size):
        for x in range(size):
            total, coverage = [0.0, 0.0, 0.0], 0.0
            for j in range(grid):
                for i in range(grid):
                    colour, alpha = sample((x + (i + 0.5) / grid) * scale, (y + (j + 0.5) / grid) * scale, segments)
                    total = [t + c * alpha for t, c in zip(total, colour)]
                    coverage += alpha
            n = grid * grid
            rgb = [round(t / coverage) if coverage else 0 for t in total]
            pixels.append((*rgb, round(255 * coverage / n)))
    return png(pixels, size)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "cmake", "install")
    with open(os.path.join(folder, "quorlenace.svg"), "w") as out:
        out.write(svg())
    for size in (48, 128):
        with open(os.path.join(folder, "quorlenace-%d.png" % size), "wb") as out:
            out.write(raster(size))


if __name__ == "__main__":
    main()
