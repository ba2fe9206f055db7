#!/usr/bin/env python3
"""Builds assets/PixelFont/pixelfont.txt from the pictures in
tools/font/glyphs.txt, reports how far apart the glyphs are, and can render
them to a PNG for review.

    python3 tools/build_font.py [--png FILE] [--check]

Every pair of glyphs must differ in at least MIN_DISTANCE pixels, so that a
player who sees a whole letter can always tell which one it is.
"""

import argparse
import itertools
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "font" / "glyphs.txt"
TARGET = ROOT / "assets" / "PixelFont" / "pixelfont.txt"
WIDTH, HEIGHT = 5, 7
MIN_DISTANCE = 3


def read_glyphs(path):
    lines = [l.rstrip() for l in path.read_text(encoding="utf-8").splitlines()]
    lines = [l for l in lines if l and not l.startswith("# ")]
    glyphs = {}
    i = 0
    while i < len(lines):
        letter = lines[i]
        rows = lines[i + 1 : i + 1 + HEIGHT]
        if len(letter) != 1 or not letter.isupper():
            sys.exit(f"expected a letter, found {letter!r}")
        if len(rows) != HEIGHT or any(len(r) != WIDTH or set(r) - {"#", "."} for r in rows):
            sys.exit(f"glyph {letter}: needs {HEIGHT} lines of {WIDTH} '#' or '.'")
        if letter in glyphs:
            sys.exit(f"glyph {letter} is defined twice")
        glyphs[letter] = {(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "#"}
        if not glyphs[letter]:
            sys.exit(f"glyph {letter} has no pixel")
        i += 1 + HEIGHT
    missing = sorted(set("ABCDEFGHIJKLMNOPQRSTUVWXYZ") - set(glyphs))
    if missing:
        sys.exit(f"missing glyphs: {' '.join(missing)}")
    return glyphs


def font_text(glyphs):
    # Pixels line by line from the top, left to right within a line.
    return "\n".join(
        letter + "#" + ";".join(f"{x},{y}" for x, y in sorted(pixels, key=lambda p: (p[1], p[0])))
        for letter, pixels in sorted(glyphs.items())
    )


def distances(glyphs):
    return sorted(
        (len(glyphs[a] ^ glyphs[b]), a, b) for a, b in itertools.combinations(sorted(glyphs), 2)
    )


def write_png(path, glyphs, scale=12, gap=1):
    """All letters in two rows of 13, lit pixels dark on a light cell."""
    per_row = 13
    cell_w, cell_h = (WIDTH + 2) * scale, (HEIGHT + 2) * scale
    img_w, img_h = per_row * cell_w, 2 * cell_h
    pixels = bytearray([235] * (img_w * img_h * 3))
    for index, letter in enumerate(sorted(glyphs)):
        ox = (index % per_row) * cell_w + scale
        oy = (index // per_row) * cell_h + scale
        for y in range(HEIGHT):
            for x in range(WIDTH):
                lit = (x, y) in glyphs[letter]
                colour = (30, 30, 40) if lit else (210, 210, 215)
                for py in range(gap, scale - gap):
                    for px in range(gap, scale - gap):
                        offset = ((oy + y * scale + py) * img_w + ox + x * scale + px) * 3
                        pixels[offset : offset + 3] = bytes(colour)
    raw = b"".join(
        b"\x00" + bytes(pixels[row * img_w * 3 : (row + 1) * img_w * 3]) for row in range(img_h)
    )

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", img_w, img_h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--png", help="also render every glyph to this PNG file")
    parser.add_argument("--check", action="store_true", help="compare with the committed font")
    args = parser.parse_args()
    glyphs = read_glyphs(SOURCE)
    ranked = distances(glyphs)
    closest = ranked[0][0]
    print(f"minimum pairwise difference: {closest} pixels")
    print("closest pairs: " + ", ".join(f"{a}{b}={d}" for d, a, b in ranked[:10]))
    if closest < MIN_DISTANCE:
        sys.exit(f"glyphs closer than {MIN_DISTANCE} pixels")
    if args.png:
        write_png(args.png, glyphs)
    text = font_text(glyphs)
    if args.check:
        if not TARGET.exists() or TARGET.read_text(encoding="utf-8") != text:
            sys.exit(f"{TARGET.relative_to(ROOT)} is out of date")
        return
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    TARGET.write_text(text, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
