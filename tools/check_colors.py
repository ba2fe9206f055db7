#!/usr/bin/env python3
"""Measures the answer colours of both colour schemes and fails when one
is too hard to read.

Run from anywhere:  python3 tools/check_colors.py

The colours are read from Scripts/Engine/Colors/Palette.h, the table the
game itself uses. A checked row is read from its pixels on the checked
cell's background, so for each scheme:

- Unknown, Unmatched, Matched and Solved each have a contrast ratio of at
  least 3:1 against the checked cell (the usual threshold for graphical
  objects);
- every two statuses that can stand side by side on a checked row (the
  pixels of one cell, or of two cells beside each other: NormalChecked while
  a row is revealed, Unknown, Unmatched, Matched and Solved) lie at least 15
  apart in CIEDE2000, and at least 10 apart as seen with protanopia,
  deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009,
  severity 1);
- two answers that are both greys (CIELAB chroma below 10), which only
  their lightness tells apart, also have a contrast ratio of at least 3:1
  between them, as each has against the cell. (NormalChecked is left out
  of this: it stands beside an answer only while a row is revealed, a
  fraction of a second.)
"""

import argparse
import itertools
import math
import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "Scripts" / "Engine" / "Colors" / "Palette.h"

SCHEMES = (("default", "Default"), ("high contrast", "HighContrast"))
# The order of PixelStatusColors' fields.
STATUSES = ("Normal", "NormalChecked", "Unknown", "Unmatched", "Matched", "Solved")
ANSWERS = ("Unknown", "Unmatched", "Matched", "Solved")
# What can stand side by side on a checked row.
SIDE_BY_SIDE = ("NormalChecked",) + ANSWERS

MIN_CONTRAST = 3.0
MIN_DISTANCE = 15.0
MIN_DISTANCE_DICHROMAT = 10.0
# Below this CIELAB chroma a colour reads as a grey.
GREY_CHROMA = 10.0

# Simulated dichromacy on linear RGB, severity 1.
VISIONS = {
    "protanopia": (
        (0.152286, 1.052583, -0.204868),
        (0.114503, 0.786281, 0.099216),
        (-0.003882, -0.048116, 1.051998),
    ),
    "deuteranopia": (
        (0.367322, 0.860646, -0.227968),
        (0.280085, 0.672501, 0.047413),
        (-0.011820, 0.042940, 0.968881),
    ),
    "tritanopia": (
        (1.255528, -0.076749, -0.178779),
        (-0.078411, 0.930809, 0.147602),
        (0.004733, 0.691367, 0.303900),
    ),
}

HEX = r"Color::Hex\(0x([0-9A-Fa-f]{6})\)"


def read_schemes(text):
    """{scheme name: {status: (r, g, b) in 0..1, "checked cell": ...}}"""
    schemes = {}
    for name, function in SCHEMES:
        body = re.search(r"constexpr ColorScheme " + function + r"\{(.*?)\n\};", text, re.S)
        if not body:
            sys.exit(f"{SOURCE}: no ColorScheme {function}")
        status = re.search(r"\.pixelStatus\s*=\s*\{([^}]*)\}", body.group(1))
        checked = re.search(r"\.checkedColor\s*=\s*" + HEX, body.group(1))
        colours = re.findall(HEX, status.group(1)) if status else []
        if len(colours) != len(STATUSES) or not checked:
            sys.exit(f"{SOURCE}: {function} must set pixelStatus (six Color::Hex) and checkedColor")
        scheme = dict(zip(STATUSES, map(rgb, colours)))
        scheme["checked cell"] = rgb(checked.group(1))
        schemes[name] = scheme
    return schemes


def rgb(hex_digits):
    value = int(hex_digits, 16)
    return tuple(((value >> shift) & 0xFF) / 255 for shift in (16, 8, 0))


def linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def encoded(c):
    c = min(max(c, 0.0), 1.0)
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def luminance(colour):
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def seen_by(colour, matrix):
    lin = [linear(c) for c in colour]
    return tuple(encoded(sum(m * c for m, c in zip(row, lin))) for row in matrix)


def lab(colour):
    r, g, b = (linear(c) for c in colour)
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29

    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(colour1, colour2):
    return ciede2000_lab(lab(colour1), lab(colour2))


def ciede2000_lab(lab1, lab2):
    """CIEDE2000 colour difference (Sharma, Wu and Dalal 2005), kL = kC = kH = 1."""
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c_bar = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_bar**7 / (c_bar**7 + 25**7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0

    dl = l2 - l1
    dc = c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    elif h2p - h1p > 180:
        dh = h2p - h1p - 360
    else:
        dh = h2p - h1p + 360
    dH = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))

    l_bar = (l1 + l2) / 2
    cp_bar = (c1p + c2p) / 2
    if c1p * c2p == 0:
        h_bar = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        h_bar = (h1p + h2p) / 2
    elif h1p + h2p < 360:
        h_bar = (h1p + h2p + 360) / 2
    else:
        h_bar = (h1p + h2p - 360) / 2
    t = (
        1
        - 0.17 * math.cos(math.radians(h_bar - 30))
        + 0.24 * math.cos(math.radians(2 * h_bar))
        + 0.32 * math.cos(math.radians(3 * h_bar + 6))
        - 0.20 * math.cos(math.radians(4 * h_bar - 63))
    )
    sl = 1 + 0.015 * (l_bar - 50) ** 2 / math.sqrt(20 + (l_bar - 50) ** 2)
    sc = 1 + 0.045 * cp_bar
    sh = 1 + 0.015 * cp_bar * t
    d_theta = 30 * math.exp(-(((h_bar - 275) / 25) ** 2))
    rc = 2 * math.sqrt(cp_bar**7 / (cp_bar**7 + 25**7))
    rt = -math.sin(math.radians(2 * d_theta)) * rc
    return math.sqrt(
        (dl / sl) ** 2 + (dc / sc) ** 2 + (dH / sh) ** 2 + rt * (dc / sc) * (dH / sh)
    )


def chroma(colour):
    _, a, b = lab(colour)
    return math.hypot(a, b)


def measure(scheme):
    """Every figure of one scheme: (what, value, least allowed)."""
    figures = []
    for status in ANSWERS:
        figures.append(
            (f"contrast {status} on the checked cell",
             contrast(scheme[status], scheme["checked cell"]), MIN_CONTRAST)
        )
    for a, b in itertools.combinations(SIDE_BY_SIDE, 2):
        figures.append((f"CIEDE2000 {a} - {b}", ciede2000(scheme[a], scheme[b]), MIN_DISTANCE))
        for vision, matrix in VISIONS.items():
            figures.append(
                (f"CIEDE2000 {a} - {b}, {vision}",
                 ciede2000(seen_by(scheme[a], matrix), seen_by(scheme[b], matrix)),
                 MIN_DISTANCE_DICHROMAT)
            )
        greys = chroma(scheme[a]) < GREY_CHROMA and chroma(scheme[b]) < GREY_CHROMA
        if greys and a in ANSWERS:
            figures.append((f"contrast {a} - {b}, both greys", contrast(scheme[a], scheme[b]), MIN_CONTRAST))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--all", action="store_true", help="print every figure, not only the closest")
    args = parser.parse_args()
    schemes = read_schemes(SOURCE.read_text(encoding="utf-8"))
    failed = 0
    for name, _ in SCHEMES:
        print(f"{name} scheme")
        figures = measure(schemes[name])
        closest = {}
        for what, value, least in figures:
            if least not in closest or value < closest[least][1]:
                closest[least] = (what, value, least)
        for what, value, least in figures:
            short = value < least
            failed += short
            if short or args.all or closest[least][0] == what:
                print(f"  {'TOO LOW ' if short else '        '}{value:6.2f}  (at least {least:g})  {what}")
    if failed:
        sys.exit(f"{failed} colour figures fall short")


if __name__ == "__main__":
    main()
