#!/usr/bin/python3
"""The web build's three figures, on this machine, in Debian's headless Chromium.

  transfer  the page's files gzip-compressed (-9), as a static host sends them
  start-up  navigation to the first drawn frame with words on the screen (the
            main menu's first frame, the second of the run), median of RUNS
            loads with the browser's cache off; beside it the native window
            (on Xvfb) started, run to the same frame and out again, median of
            RUNS
  idle      CPU of every Chromium process while the main menu sits idle, over
            SECONDS, as % of one core

Usage: web_figures.py [--dir build-web] [--exe build/tavrenquil] [--runs 5] [--seconds 15]
"""

import argparse
import gzip
import os
import pathlib
import random
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import web_test  # noqa: E402  (the server and the browser as the test has them)

ROOT = pathlib.Path(__file__).resolve().parent.parent
FILES = ("index.html", "index.js", "index.wasm", "index.data")


def transfer(folder):
    rows = []
    for name in FILES:
        data = (folder / name).read_bytes()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def cpu_ticks(marker):
    """User and system ticks of every process whose command line holds marker."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if marker not in pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().decode(errors="replace"):
                continue
            fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            continue
    return total


def native_window(exe, frames, runs):
    display = f":{random.randint(600, 900)}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1400x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        times = []
        with tempfile.TemporaryDirectory() as temp:
            for run in range(runs):
                started = time.perf_counter()
                subprocess.run([str(exe), "--window", "540x1170", "--frames", str(frames),
                                "--data-dir", f"{temp}/data-{run}"], env=env, check=True, timeout=60,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                times.append((time.perf_counter() - started) * 1000)
        return times
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dir", default=str(ROOT / "build-web"))
    parser.add_argument("--exe", default=str(ROOT / "build" / "tavrenquil"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=15)
    args = parser.parse_args()
    folder = pathlib.Path(args.dir)

    rows = transfer(folder)
    for name, size, packed in rows:
        print(f"{name:12} {size / 1024:8.0f} KiB  gzip {packed / 1024:7.0f} KiB")
    packed = sum(r[2] for r in rows)
    print(f"transfer: {packed / 1048576:.2f} MiB gzip ({sum(r[1] for r in rows) / 1048576:.2f} MiB as built)")

    server = web_test.serve(folder)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    with tempfile.TemporaryDirectory() as temp:
        profile = pathlib.Path(temp) / "profile"
        driver = web_test.open_browser(profile)
        page = web_test.Page(driver, url)
        page.size(540, 1170)
        page.cdp("Network.enable")
        page.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        loads, frames = [], []
        for _ in range(args.runs):
            driver.get("about:blank")
            page.load()
            loads.append(driver.execute_script("return window.tavrenquilFirstFrame"))
            frames.append(driver.execute_script("return window.tavrenquilFirstFrames"))
        print(f"start-up, page: median {statistics.median(loads):.0f} ms (runs {', '.join(f'{v:.0f}' for v in loads)}),"
              f" at frames {', '.join(str(f) for f in frames)}")
        if pathlib.Path(args.exe).exists():
            native = native_window(args.exe, max(frames), args.runs)
            print(f"start-up, native window to frame {max(frames)} and out: median {statistics.median(native):.0f} ms"
                  f" (runs {', '.join(f'{v:.0f}' for v in native)})")

        page.script("wait 3")
        ticks = os.sysconf("SC_CLK_TCK")
        before, started = cpu_ticks(str(profile)), time.time()
        time.sleep(args.seconds)
        after, elapsed = cpu_ticks(str(profile)), time.time() - started
        print(f"idle main menu: {100 * (after - before) / ticks / elapsed:.1f} % of a core"
              f" over {elapsed:.0f} s (every Chromium process)")
        driver.quit()
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
