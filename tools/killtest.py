#!/usr/bin/env python3
"""Kill-and-restart check of the data folder.

Plays guesses of Normal 1 headless in one data folder, kills the game with
SIGKILL at random moments, and after every kill checks each file in the
folder and starts the game again on the same level (the resume), which must
start cleanly, leave no leftover temporary file and change nothing the
killed run had stored. Results only ever grow; a saved game only grows while
its level is played.

Then the daily rounds kill the game at the one moment a random kill seldom
hits: after the saved game of a daily puzzle's last guess is written and
before its result is. A run plays a day's puzzle to its end (won or lost)
under a cap on the size of any file it writes that the saved game fits and
the results file does not (it holds results from elsewhere): the kernel
stops the game with SIGXFSZ in the result's write. The next start plays the
next day's puzzle, whose first guess replaces that saved game; the day
before's result must be in the results file all the same.

  python3 tools/killtest.py          # 30 kills and 10 daily rounds (what CI runs)
  python3 tools/killtest.py 500 --daily 50
  python3 tools/killtest.py 200 --seed 7 --exe build-asan/tavrenquil --keep

Exit status 0 when every check held, 1 at the first that did not (the data
folder is then kept and named).
"""

import argparse
import datetime
import json
import os
import random
import re
import resource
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


def run(exe, folder, level, script_path=None, frames=None, pack=PACK, file_size_cap=None, now=None):
    args = [exe, "--headless", "--data-dir", folder, "--start", pack, str(level)]
    if now:
        args += ["--now", now]
    if script_path:
        args += ["--script", script_path]
    if frames is not None:
        args += ["--frames", str(frames)]

    def capped():
        # A write past the cap stops the game with SIGXFSZ; no core file.
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_cap, file_size_cap))

    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            preexec_fn=capped if file_size_cap else None)


DAILY = "daily5"
DAILY_ATTEMPTS = 5
# More than the settings, the probe and a saved game of five words take,
# less than the results file of the daily rounds.
DAILY_FILE_CAP = 1024


def daily_date(day):
    """The clock reading on which daily level `day` is the day's puzzle."""
    first = datetime.datetime(2026, 12, 1, 10, 0, 0)
    return (first + datetime.timedelta(days=day - 1)).strftime("%Y-%m-%d %H:%M:%S")


def daily_saved_game_of(folder):
    path = os.path.join(folder, f"gamesave-{DAILY}.json")
    if not os.path.exists(path):
        return None
    saved = json.loads(read(path).decode("utf-8"))
    return saved.get("level"), saved.get("words")


def check_no_leftovers(folder):
    for name in sorted(os.listdir(folder)):
        if TEMPORARY.match(name):
            raise CheckFailed(f"{name}: a leftover temporary file survived the restart")
        if ".damaged" in name:
            raise CheckFailed(f"{name}: a file was found damaged and kept aside")


def daily_rounds(exe, work, rng, rounds, words, solutions):
    """Kills between a daily game's two last writes; returns the rounds played."""
    folder = os.path.join(work, "daily")
    os.makedirs(folder)
    # Results of other packs, so that the results file is longer than the cap
    # (and won games, so that the help does not open by itself and take keys).
    foreign = [f"{pack},{level},f,3" for pack in ("hard1", "hard2", "hard3") for level in range(1, 51)]
    with open(os.path.join(folder, "results.txt"), "w") as f:
        f.write(";".join(foreign))
    script_path = os.path.join(work, "daily.txt")
    expected = results_of(folder)
    day = 1
    for round_number in range(rounds):
        solution = solutions[(day - 1) % len(solutions)]
        wrong = [w for w in rng.sample(words, DAILY_ATTEMPTS + 1) if w != solution][:DAILY_ATTEMPTS]
        if rng.random() < 0.7:
            guesses = wrong[: rng.randrange(DAILY_ATTEMPTS)] + [solution]
            outcome = ("f", len(guesses))
        else:
            guesses = wrong
            outcome = ("l", DAILY_ATTEMPTS)
        with open(script_path, "w") as f:
            f.write(script_for(guesses))
        game = run(exe, folder, day, script_path=script_path, pack=DAILY, file_size_cap=DAILY_FILE_CAP,
                   now=daily_date(day))
        code = game.wait(timeout=120)
        err = game.stderr.read().decode(errors="replace")
        if code != -signal.SIGXFSZ:
            raise CheckFailed(f"daily round {round_number + 1}: the capped run exited with {code}, "
                              f"not stopped in the result's write: {err.strip()}")
        # Stopped between the two writes: the game is in the saved game only.
        if results_of(folder) != expected:
            raise CheckFailed(f"daily round {round_number + 1}: the results changed before the result's write")
        if daily_saved_game_of(folder) != (day, guesses):
            raise CheckFailed(f"daily round {round_number + 1}: the saved game is {daily_saved_game_of(folder)}, "
                              f"not day {day}'s {guesses}")

        # The next day: its first guess replaces the saved game.
        next_day = day + 1
        next_solution = solutions[(next_day - 1) % len(solutions)]
        with open(script_path, "w") as f:
            f.write(script_for([next((w for w in wrong if w != next_solution), words[0])]))
        game = run(exe, folder, next_day, script_path=script_path, pack=DAILY, now=daily_date(next_day))
        code = game.wait(timeout=120)
        err = game.stderr.read().decode(errors="replace")
        if code != 0 or err:
            raise CheckFailed(f"daily round {round_number + 1}: the next day's run exited with {code}: {err.strip()}")
        expected[(DAILY, day)] = outcome
        results = results_of(folder)
        if results != expected:
            lost = {k: v for k, v in expected.items() if results.get(k) != v}
            raise CheckFailed(f"daily round {round_number + 1}: a daily result was lost: {lost}")
        if daily_saved_game_of(folder)[0] != next_day:
            raise CheckFailed(f"daily round {round_number + 1}: the next day's guess was not saved")
        check_no_leftovers(folder)
        day += 2
    return rounds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kills", nargs="?", type=int, default=30, help="runs to kill (default 30)")
    parser.add_argument("--daily", type=int, default=10, help="daily rounds (default 10)")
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
        daily_solutions = [line.split("#")[0].strip().upper()
                           for line in read_lines(os.path.join(ROOT, "assets", "Levels", "Daily5.txt")) if line.strip()]
        folder = os.path.join(work, "daily")
        daily = daily_rounds(args.exe, work, rng, args.daily, words, daily_solutions)
    except CheckFailed as failure:
        print(f"killtest: {failure} (seed {seed}, data folder kept: {folder})", file=sys.stderr)
        return 1
    print(f"killtest: {args.kills} runs, {landed} killed while playing; every file and resume held (seed {seed})")
    print(f"killtest: {daily} daily games stopped between the saved game's write and the result's; "
          "no daily result was lost")
    if args.keep:
        print(f"killtest: data folder {folder}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
