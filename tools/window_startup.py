#!/usr/bin/env python3
"""Window start-up and memory on a virtual display (Xvfb): the game opened
in a window to the main menu's first drawn frames and out again
(--frames 2), beside the floor, a bare SDL2 + SDL_ttf window that draws one
label (bench/floor/window.cpp), in software and through GL. Runs alternate;
prints the medians of wall time and of peak resident size.

Usage: tools/window_startup.py [BUILD_DIR] [RUNS]   (defaults: build, 7)"""

import os
import pathlib
import random
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def run(args, env):
    """Wall milliseconds and peak resident MiB of one run, or None."""
    start = time.monotonic()
    process = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = (time.monotonic() - start) * 1000
    if status != 0:
        return None
    return wall, usage.ru_maxrss / 1024


def main():
    build = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    game, floor = build / "tavrenquil", build / "bench_floor_window"
    for program in (game, floor):
        if not program.exists():
            sys.exit(f"no {program}: build with -DTAVRENQUIL_TESTS=ON first")
    font = str(ROOT / "assets" / "Fonts" / "DejaVuSans.ttf")
    display = f":{700 + random.randrange(200)}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1400x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        with tempfile.TemporaryDirectory() as work:
            commands = {
                "game, renderer chosen by itself": [str(game), "--window", "540x1170", "--frames", "2",
                                                    "--data-dir", work],
                "game, --renderer software": [str(game), "--window", "540x1170", "--frames", "2",
                                              "--data-dir", work, "--renderer", "software"],
                "floor, software into the surface": [str(floor), font],
                "floor, GL": [str(floor), font, "gl"],
            }
            figures = {name: [] for name in commands}
            for _ in range(runs):
                for name, args in commands.items():
                    result = run(args, env)
                    if result:
                        figures[name].append(result)
        print(f"window 540x1170 on Xvfb, medians of {runs} runs:")
        for name, results in figures.items():
            if not results:
                print(f"  {name:36s} failed")
                continue
            wall = statistics.median(r[0] for r in results)
            rss = statistics.median(r[1] for r in results)
            print(f"  {name:36s} {wall:6.1f} ms  peak {rss:6.1f} MiB")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
