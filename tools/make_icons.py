#!/usr/bin/env python3
"""Draws the game's icon from its own pixel font: the letter T on a board
tile, its top lines revealed in the answer green, as a PNG for every size
the desktop's icon theme asks for and as an SVG.

    python3 tools/make_icons.py [--check]

Writes assets/Icons/<size>x<size>.png and assets/Icons/scalable.svg. Every
square of the letter falls on whole pixels at every size, so the small
icons stay as sharp as the glyphs on the board. The output is the same byte
for byte on every run; --check fails when a committed file differs.
"""

import argparse
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FONT = ROOT / "assets" / "PixelFont" / "pixelfont.txt"
TARGET = ROOT / "assets" / "Icons"
LETTER = "T"
WIDTH, HEIGHT = 5, 7

# The board's own colours: a checked tile, the solved green, a plain pixel.
TILE = (0x2B, 0x30, 0x3A)
REVEALED = (0x5E, 0xD1, 0x7A)
PLAIN = (0xEE, 0xF1, 0xF5)
REVEALED_LINES = 3

# Size -> (distance between glyph squares, side of a square), in pixels.
# Small icons give the letter more of the tile, as the theme's small sizes
# are seen from further away.
GRID = {16: (2, 2), 32: (4, 3), 48: (6, 5), 64: (7, 6), 128: (14, 12), 256: (28, 24)}
SVG_SIZE = 256
# Corner radius of the tile, as a share of its side.
CORNER = 3 / 16
# Samples per pixel side where the tile's corners are rounded.
SUPERSAMPLE = 4


def read_glyph(letter):
    for line in FONT.read_text(encoding="utf-8").splitlines():
        name, _, pixels = line.partition("#")
        if name == letter:
            points = {tuple(int(v) for v in p.split(",")) for p in pixels.split(";") if p}
            if not points or any(not (0 <= x < WIDTH and 0 <= y < HEIGHT) for x, y in points):
                sys.exit(f"{FONT.relative_to(ROOT)}: glyph {letter} is not on the {WIDTH}x{HEIGHT} grid")
            return points
    sys.exit(f"{FONT.relative_to(ROOT)} has no glyph {letter}")


def squares(glyph, size):
    """The glyph's squares as (x, y, side, colour), centred on the tile."""
    pitch, side = GRID[size]
    gap = pitch - side
    left = (size - (WIDTH * pitch - gap)) // 2
    top = (size - (HEIGHT * pitch - gap)) // 2
    for x, y in sorted(glyph, key=lambda p: (p[1], p[0])):
        colour = REVEALED if y < REVEALED_LINES else PLAIN
        yield left + x * pitch, top + y * pitch, side, colour


def tile_coverage(px, py, size):
    """How much of pixel (px, py) the rounded tile covers, 0 to 1."""
    radius = size * CORNER
    near_x = px < radius or px + 1 > size - radius
    near_y = py < radius or py + 1 > size - radius
    if not (near_x and near_y):
        return 1.0
    hits = 0
    for sy in range(SUPERSAMPLE):
        for sx in range(SUPERSAMPLE):
            x = px + (sx + 0.5) / SUPERSAMPLE
            y = py + (sy + 0.5) / SUPERSAMPLE
            # Distance past the straight edges, towards the nearest corner.
            dx = max(radius - x, x - (size - radius), 0.0)
            dy = max(radius - y, y - (size - radius), 0.0)
            hits += dx * dx + dy * dy <= radius * radius
    return hits / (SUPERSAMPLE * SUPERSAMPLE)


def png_bytes(glyph, size):
    rgba = bytearray(size * size * 4)
    for py in range(size):
        for px in range(size):
            alpha = round(255 * tile_coverage(px, py, size))
            rgba[(py * size + px) * 4 : (py * size + px + 1) * 4] = bytes((*TILE, alpha))
    for left, top, side, colour in squares(glyph, size):
        for py in range(top, top + side):
            for px in range(left, left + side):
                rgba[(py * size + px) * 4 : (py * size + px + 1) * 4] = bytes((*colour, 255))
    raw = b"".join(b"\x00" + bytes(rgba[row * size * 4 : (row + 1) * size * 4]) for row in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def hex_colour(colour):
    return "#" + "".join(f"{c:02x}" for c in colour)


def svg_text(glyph):
    size = SVG_SIZE
    lines = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">',
        f'  <rect width="{size}" height="{size}" rx="{size * CORNER:g}" fill="{hex_colour(TILE)}"/>',
    ]
    for left, top, side, colour in squares(glyph, size):
        lines.append(f'  <rect x="{left}" y="{top}" width="{side}" height="{side}" fill="{hex_colour(colour)}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def outputs():
    glyph = read_glyph(LETTER)
    files = {f"{size}x{size}.png": png_bytes(glyph, size) for size in sorted(GRID)}
    files["scalable.svg"] = svg_text(glyph).encode("utf-8")
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed icons")
    args = parser.parse_args()
    files = outputs()
    if args.check:
        stale = [name for name, data in files.items() if not (TARGET / name).is_file() or (TARGET / name).read_bytes() != data]
        if stale:
            sys.exit(f"{TARGET.relative_to(ROOT)} is out of date: {', '.join(stale)}")
        return
    TARGET.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (TARGET / name).write_bytes(data)


if __name__ == "__main__":
    main()
