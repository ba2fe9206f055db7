#!/usr/bin/env python3
"""Plays the scripted scenarios with two builds of the game and compares
their screenshots pixel for pixel: the drawing may get quicker, never look
different.

Usage: tools/compare_shots.py BEFORE_GAME AFTER_GAME [--keep DIR]
Exit status 0 when every screenshot is the same, 1 otherwise."""

import argparse
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCRIPTS = ROOT / "tests" / "data" / "scripts"
NOW = ["--now", "2026-12-10 12:00:00"]
# Each scenario: a folder for its shots, its script and the command line.
SCENARIOS = [
    ("normal1-1", "normal1-1.txt", ["--start", "normal1", "1"]),
    ("daily5-1-keys", "daily5-1-keys.txt", ["--start", "daily5", "1"]),
    ("menu-normal1-1", "menu-normal1-1.txt", []),
    ("daily5-1-panel", "daily5-1-panel.txt", ["--start", "daily5", "1"]),
    ("daily5-1-panel-large", "daily5-1-panel.txt", ["--start", "daily5", "1", "--screen", "2160x4680"]),
]


def same_file_pixels(a, b):
    """Whether two PNG files hold the same image data, filters and all: a
    quick answer for shots written by the same writer."""
    def image_data(path):
        data, pos, idat, header = path.read_bytes(), 8, b"", b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            if kind == b"IHDR":
                header = data[pos + 8:pos + 8 + length]
            elif kind == b"IDAT":
                idat += data[pos + 8:pos + 8 + length]
            pos += 12 + length
        return header, zlib.decompress(idat)
    return image_data(a) == image_data(b)


def pixels(path):
    """The RGBA bytes of a PNG file (8-bit RGB or RGBA, not interlaced)."""
    data = path.read_bytes()
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    out, previous = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = row[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = row
        if channels == 3:
            for x in range(width):
                out += row[3 * x:3 * x + 3] + b"\xff"
        else:
            out += row
    return width, height, bytes(out)


def play(game, folder):
    for name, script, args in SCENARIOS:
        work = folder / name
        work.mkdir(parents=True)
        subprocess.run([str(game), "--headless", "--data-dir", str(work / "data"), *NOW, *args,
                        "--script", str(SCRIPTS / script)], cwd=work, check=True,
                       stdout=subprocess.DEVNULL, env={"SDL_AUDIODRIVER": "dummy", "PATH": "/usr/bin:/bin"})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--keep", help="leave the screenshots in this folder")
    options = parser.parse_args()
    folder = pathlib.Path(options.keep or tempfile.mkdtemp(prefix="tavrenquil-shots-"))
    try:
        play(pathlib.Path(options.before).resolve(), folder / "before")
        play(pathlib.Path(options.after).resolve(), folder / "after")
        shots = sorted(p.relative_to(folder / "before") for p in (folder / "before").rglob("*.png"))
        faults = 0
        for shot in shots:
            other = folder / "after" / shot
            if not other.exists():
                print(f"{shot}: missing after")
                faults += 1
                continue
            if same_file_pixels(folder / "before" / shot, other):
                print(f"{shot}: the same")
                continue
            a, b = pixels(folder / "before" / shot), pixels(other)
            if a[:2] != b[:2]:
                print(f"{shot}: {a[0]}x{a[1]} before, {b[0]}x{b[1]} after")
                faults += 1
                continue
            differing = sum(1 for i in range(0, len(a[2]), 4) if a[2][i:i + 4] != b[2][i:i + 4])
            print(f"{shot}: {'the same' if differing == 0 else f'{differing} pixels differ'}")
            faults += differing != 0
        print(f"{len(shots)} screenshots, {len(shots) - faults} the same")
        return 0 if shots and faults == 0 else 1
    finally:
        if not options.keep:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
