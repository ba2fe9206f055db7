#!/usr/bin/env python3
"""Kill-and-restart check of the data folder.

Plays guesses of Normal 1 headless in one data folder, kills the game with
SIGKILL at random moments, and after every kill checks each file in the
folder and starts the game again on the same level (the resume), which must
start cleanly, leave no leftover temporary file and change nothing the
killed run had stored. Results only ever grow; a saved game only grows while
its level is played.

  python3 tools/killtest.py          # 30 kills (what CI runs)
  python3 tools/killtest.py 500      # more
  python3 tools/killtest.py 200 --seed 7 --exe build-asan/tavrenquil --keep

Exit status 0 when every check held, 1 at the first that did not (the data
folder is then kept and named).
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACK = "normal1"
LEVELS = 50
ATTEMPTS = 5
RESULT_ENTRY = re.compile(r"^[a-z0-9-]+,-?\d+,[sfl],-?\d+$")
TEMPORARY = re.compile(r"^\.Tavrenquil-partial\..+\.[A-Za-z0-9]{6}$")


class CheckFailed(Exception):
    pass


def read_lines(path):
    with open(path, encoding="ascii") as f:
        return f.read().split("\n")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def results_of(folder):
    path = os.path.join(folder, "results.txt")
    if not os.path.exists(path):
        return {}
    text = read(path).decode("utf-8")
    results = {}
    for entry in text.split(";"):
        if not RESULT_ENTRY.match(entry):
            raise CheckFailed(f"results.txt has a torn entry {entry!r}: {text!r}")
        pack, level, state, attempts = entry.split(",")
        results[(pack, int(level))] = (state, int(attempts))
    return results


def saved_game_of(folder):
    path = os.path.join(folder, f"gamesave-{PACK}.json")
    if not os.path.exists(path):
        return None
    text = read(path).decode("utf-8")
    try:
        saved = json.loads(text)
    except ValueError:
        raise CheckFailed(f"the saved game is not JSON: {text!r}")
    if not isinstance(saved, dict) or not isinstance(saved.get("level"), int):
        raise CheckFailed(f"the saved game has no level: {text!r}")
    words = saved.get("words")
    if not isinstance(words, list) or not all(re.fullmatch(r"[A-Z]{5}", w or "") for w in words):
        raise CheckFailed(f"the saved game has bad words: {text!r}")
    if len(words) > ATTEMPTS:
        raise CheckFailed(f"the saved game has more words than rows: {text!r}")
    return saved["level"], words


def check_folder(folder, before, resumed):
    """Checks every file; returns the state (results, saved game)."""
    if not os.path.isdir(folder):
        # Killed before it made the folder: only fine while nothing was stored.
        if before != ({}, None):
            raise CheckFailed("the data folder is gone")
        return before
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if ".damaged" in name:
            raise CheckFailed(f"{name}: a file was found damaged and kept aside")
        if resumed and TEMPORARY.match(name):
            raise CheckFailed(f"{name}: a leftover temporary file survived the restart")
        if not os.path.isfile(path):
            raise CheckFailed(f"{name}: not a regular file")
        if name == "settings.json":
            if not isinstance(json.loads(read(path).decode("utf-8")), dict):
                raise CheckFailed("settings.json is not an object")
    results = results_of(folder)
    saved = saved_game_of(folder)
    old_results, old_saved = before
    for key, value in old_results.items():
        if results.get(key) != value:
            raise CheckFailed(f"the result of {key} was {value}, now {results.get(key)}")
    if old_saved and saved and saved[0] == old_saved[0] and saved[1][: len(old_saved[1])] != old_saved[1]:
        raise CheckFailed(f"the saved game lost words: {old_saved} then {saved}")
    if old_saved and not saved:
        raise CheckFailed("the saved game disappeared")
    return results, saved


def script_for(words):
    lines = ["frames 3"]
    for word in words:
        lines += [f"key {c}" for c in word.lower()]
        lines += ["key return", "wait 2.5"]  # the check takes about two seconds
    lines.append("quit")
    return "\n".join(lines) + "\n"


def run(exe, folder, level, script_path=None, frames=None):
    args = [exe, "--headless", "--data-dir", folder, "--start", PACK, str(level)]
    if script_path:
        args += ["--script", script_path]
    if frames is not None:
        args += ["--frames", str(frames)]
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kills", nargs="?", type=int, default=30, help="runs to kill (default 30)")
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "tavrenquil"))
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--keep", action="store_true", help="keep the data folder at the end")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    solutions = read_lines(os.path.join(ROOT, "assets", "Levels", "Normal1.txt"))
    words = [w.upper() for w in read_lines(os.path.join(ROOT, "assets", "Dictionary", "Dictionary5.txt")) if len(w) == 5]
    work = tempfile.mkdtemp(prefix="tavrenquil-killtest-")
    folder = os.path.join(work, "data")
    script_path = os.path.join(work, "guesses.txt")

    state = ({}, None)
    landed = 0
    level = 1
    # A headless run goes as fast as the machine allows: a kill is aimed
    # anywhere in the time a whole run of guesses takes here.
    with open(script_path, "w") as f:
        f.write(script_for(rng.sample(words, ATTEMPTS - 1)))
    started = time.monotonic()
    calibration = run(args.exe, os.path.join(work, "calibration"), 1, script_path=script_path)
    calibration.communicate()
    window = (time.monotonic() - started) * 1.2
    try:
        for kill in range(args.kills):
            results = state[0]
            while (PACK, level) in results and level < LEVELS:
                level += 1
            # Wrong guesses, sometimes the solution; long enough that the kill
            # lands during play.
            guesses = [rng.choice(words) for _ in range(rng.randint(1, ATTEMPTS))]
            if rng.random() < 0.4:
                guesses[rng.randrange(len(guesses))] = solutions[level - 1].strip().upper()
            with open(script_path, "w") as f:
                f.write(script_for(guesses))

            game = run(args.exe, folder, level, script_path=script_path)
            time.sleep(rng.uniform(0.0, window))
            if game.poll() is None:
                game.send_signal(signal.SIGKILL)
                landed += 1
            code = game.wait()
            err = game.stderr.read().decode(errors="replace")
            if code not in (0, -signal.SIGKILL):
                raise CheckFailed(f"the run exited with {code}: {err.strip()}")
            state = check_folder(folder, state, resumed=False)

            # The resume: the next start takes the folder over and keeps it.
            resume = run(args.exe, folder, level, frames=5)
            code = resume.wait(timeout=60)
            err = resume.stderr.read().decode(errors="replace")
            if code != 0 or err:
                raise CheckFailed(f"the restart after kill {kill + 1} exited with {code}: {err.strip()}")
            state = check_folder(folder, state, resumed=True)
    except CheckFailed as failure:
        print(f"killtest: {failure} (seed {seed}, data folder kept: {folder})", file=sys.stderr)
        return 1
    print(f"killtest: {args.kills} runs, {landed} killed while playing; every file and resume held (seed {seed})")
    if args.keep:
        print(f"killtest: data folder {folder}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
