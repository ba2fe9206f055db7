#!/usr/bin/env python3
"""Plays the game headless at every screen size it is laid out for, visits
every screen through `press` and `tree`, and checks the layout from the
dumps:

  1. whatever takes taps lies wholly inside the screen and the safe area,
     and no two of them overlap;
  2. every drawn text and icon lies inside the screen and inside its own
     dialog or panel, and overlaps no other text or icon of its layer;
  3. every header and dialog button is at least as large as a key of the
     on-screen keyboard at that size, and at least 48 dp on a side where the
     screen is at least 360 dp wide;
  4. a panel that is hidden stays hidden (nothing of it on screen, no taps)
     after a resize, also a resize in the middle of its slide;
  5. the keyboard keeps at least half a key gap from the safe area's lower
     edge;
  6. the cells of a row are drawn equally wide.

One line per fault: size, screen, object, rule. Exit status 0 without
faults, 1 with faults, 2 when a run itself failed.

Usage: tools/check_layout.py [--exe GAME] [--jobs N] [--keep DIR [--shots]] [--only SIZE]
"""

import argparse
import concurrent.futures
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVELS = ROOT / "assets" / "Levels"
NOW = "2026-12-10 12:00:00"

# (label, screen, density, safe area "x,y,w,h" or None). The density is that
# of the kind of device: phones and tablets as Android rates them, desktop
# windows and monitors at 96.
SIZES = [
    ("1080x2340", "1080x2340", 420, None),
    ("1080x2400", "1080x2400", 420, None),
    ("1080x2520", "1080x2520", 420, None),
    ("1080x3000", "1080x3000", 420, None),
    ("1440x3200", "1440x3200", 560, None),
    ("720x1280", "720x1280", 320, None),
    ("1536x2048", "1536x2048", 320, None),
    ("2048x1536", "2048x1536", 320, None),
    ("2340x1080", "2340x1080", 420, None),
    ("1920x1080", "1920x1080", 96, None),
    ("1280x800", "1280x800", 96, None),
    ("600x600", "600x600", 96, None),
    ("1080x2340-notch", "1080x2340", 420, "0,130,1080,2110"),
]

# Objects whose taps and drawings form a layer of their own over the rest,
# and the rectangles that hold the texts inside them.
LAYERS = ["AdvertOverlay", "ConsentDialog", "StatisticsPanel", "HelpPanel", "SettingsDialog",
          "AskForRateDialog"]
HOLDERS = {"StatisticsPanel": "StatisticsPanel/Content", "HelpPanel": "HelpPanel/Container/Card",
           "SettingsDialog": "SettingsDialog/Dialog", "AskForRateDialog": "AskForRateDialog/Body",
           "ConsentDialog": "ConsentDialog/Body", "AdvertOverlay": "AdvertOverlay/SafeArea",
           "TopHeader": "TopHeader", "BottomBar": "BottomBar"}
# Where rule 3 holds: the header's and the dialogs' buttons.
SIZED = ["TopHeader/", "BottomBar/", "StatisticsPanel/", "HelpPanel/", "SettingsDialog/",
         "AskForRateDialog/", "ConsentDialog/", "AdvertOverlay/"]
# Controls that are no buttons: a slider is dragged along its length.
NOT_BUTTONS = ["SoundVolume"]
MENU_PANELS = ["ModesPanel", "LevelsPanel", "DailyPanel", "AboutPanel"]
FOCUS_RING = "FocusCanvas/FocusFrame/"


def solution(pack_file, line):
    return (LEVELS / pack_file).read_text().splitlines()[line - 1].split("#")[0].strip().lower()


def typed(word):
    return ["keys " + " ".join(word), "key return", "wait 4"]


def help_pages(prefix):
    lines = []
    for page in range(1, 7):
        lines += [f"tree {prefix}-{page}.json"]
        if page < 6:
            lines += ["press HelpNextButton", "wait 0.4"]
    return lines + ["press HelpCloseButton", "wait 1"]


def turned(screen):
    w, h = (int(v) for v in screen.split("x"))
    return f"{h}x{w}" if (h, w) != (w, h) else f"{w * 2}x{h}"


def scenarios(screen):
    """Each: name, command-line arguments, files to seed, script lines. A
    tree named NAME.json is the screen NAME."""
    played = "practice,1,f,2"
    other = turned(screen)
    menu = ["wait 3", "tree menu.json",
            # The focus ring on the round settings button, over its caption.
            "key down", "key down", "key down", "key right", "key right", "wait 0.5", "tree focus.json",
            "press Play", "wait 1.5", "tree levels.json", "press LevelsBack", "wait 1.5",
            "press Daily", "wait 1.5", "tree daily.json", "press DailyBack", "wait 1.5",
            "press About", "wait 1.5", "tree about.json", "press AboutBack", "wait 1.5",
            "press Settings", "wait 1.5", "tree settings.json", "press SettingsClose", "wait 1.5",
            "press Help", "wait 1.5"] + help_pages("menu-help") + [
            # A panel gone aside stays gone when the window turns; one
            # turned mid-slide ends where it was going.
            "press Play", "wait 1.5", "press LevelsBack", "wait 1.5", f"screen {other}", "wait 1",
            "tree resized-after-back.json",
            "press Play", "frames 6", f"screen {screen}", "wait 1.5", "tree resized-mid-slide.json"]
    wrong = solution("Daily5-Plus.txt", 2)
    return [
        ("menu", [], {}, menu),
        ("practice", ["--start", "practice", "1"], {},
         ["wait 2"] + help_pages("game-help") + ["tree game-practice.json"]
         + typed(solution("Practice.txt", 1)) + ["tree bottom-bar.json"]),
        ("normal", ["--start", "normal1", "1"], {"results.txt": played},
         ["wait 2", "tree game-normal.json", "press StatisticsButton", "wait 1.5", "tree stats-midgame.json",
          "press CloseButton", "wait 1.5"] + typed(solution("Normal1.txt", 1)) + ["tree stats-win.json",
          "press CloseButton", "wait 1.5", f"screen {other}", "wait 1", "tree resized-game.json"]),
        ("plus", ["--start", "daily5-plus", "1"], {"results.txt": played + ";daily5-pro,1,f,2"},
         ["wait 2", "tree game-plus.json"] + typed(wrong) * 5 + ["wait 2", "tree stats-loss.json"]),
        ("pro6", ["--start", "daily6-pro", "1"], {"results.txt": played + ";daily6-pro,2,f,2"},
         ["wait 2", "tree game-pro6.json"]),
        ("hard", ["--start", "hard1", "1"], {"results.txt": played}, ["wait 2", "tree game-hard.json"]),
        ("rating", [], {"settings.json": '{"times_run":4}'}, ["wait 2", "tree rating.json"]),
        ("consent", ["--consent", "required"], {}, ["wait 2", "tree consent.json"]),
        ("advert", ["--start", "normal1", "9"],
         {"settings.json": '{"times_run":2}',
          "results.txt": ";".join(f"normal1,{n},f,3" for n in range(1, 9))},
         ["wait 3", "press MainMenuButton", "wait 4", "tree advert.json"]),
    ]


def run(exe, work, size, scenario, shots):
    label, screen, dpi, safe = size
    name, args, seed, lines = scenario
    if shots:
        # A picture of every screen checked, to look at.
        lines = [out for line in lines for out in
                 ([line, "screenshot " + line.split()[1][:-5] + ".png"] if line.startswith("tree ") else [line])]
    folder = work / label / name
    data = folder / "data"
    data.mkdir(parents=True)
    for file, text in seed.items():
        (data / file).write_text(text)
    script = folder / "script.txt"
    script.write_text("\n".join(lines + ["quit"]) + "\n")
    command = [str(exe), "--headless", "--screen", screen, "--dpi", str(dpi), "--data-dir", str(data),
               "--now", NOW, "--ads", "ok", "--script", "script.txt"] + args
    if safe:
        command += ["--safe-area", safe]
    done = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=300)
    failure = None
    if done.returncode != 0:
        failure = f"{label} {name}: the run failed ({done.returncode}): {done.stderr.strip()}"
    trees = {}
    for path in sorted(folder.glob("*.json")):
        trees[path.stem] = json.loads(path.read_text())
    return label, trees, failure


def box(r):
    return None if r is None else (r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"])


def inside(a, b, slack=1):
    return a[0] >= b[0] - slack and a[1] >= b[1] - slack and a[2] <= b[2] + slack and a[3] <= b[3] + slack


def overlap(a, b, slack=0):
    return a[0] < b[2] - slack and b[0] < a[2] - slack and a[1] < b[3] - slack and b[1] < a[3] - slack


def meets(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def ancestors(path):
    parts = path.split("/")
    return ["/".join(parts[:i]) for i in range(1, len(parts))]


def layer_of(path):
    for layer in LAYERS:
        if path.startswith(layer + "/") or f"/{layer}/" in path or path.endswith("/" + layer):
            return layer
    return ""


def holder_of(path, rects):
    """The rectangle of the dialog or panel that holds an object."""
    best = None
    for key, holder in HOLDERS.items():
        i = path.find(holder + "/")
        if i >= 0:
            prefix = path[:i + len(holder)]
            if prefix in rects and (best is None or len(prefix) > len(best)):
                best = prefix
    return best


def safe_box(size):
    label, screen, _, safe = size
    w, h = (int(v) for v in screen.split("x"))
    if not safe:
        return (0, 0, w, h)
    x, y, sw, sh = (int(v) for v in safe.split(","))
    # --safe-area counts from the top-left corner, as the tree does.
    return (x, y, x + sw, y + sh)


def check_screen(size, screen_name, tree, key, faults):
    label, _, dpi, _ = size
    w, h = tree["screen"]["width"], tree["screen"]["height"]
    whole = (0, 0, w, h)
    safe = safe_box(size) if (w, h) == tuple(int(v) for v in size[1].split("x")) else whole
    objects = tree["objects"]
    rects = {o["path"]: box(o["rect"]) for o in objects if o["rect"]}

    def fault(obj, rule, what):
        faults.append(f"{label} {screen_name} {obj} rule {rule}: {what}")

    # 1: taps.
    taps = [o for o in objects if o["takesTaps"] and o["rect"]]
    for o in taps:
        r = box(o["rect"])
        if not inside(r, whole, 0):
            fault(o["path"], 1, f"outside the screen {r}")
        elif not inside(r, safe, 0):
            fault(o["path"], 1, f"outside the safe area {r}")
    for i, a in enumerate(taps):
        for b in taps[i + 1:]:
            if b["path"].startswith(a["path"] + "/") or a["path"].startswith(b["path"] + "/"):
                continue
            if overlap(box(a["rect"]), box(b["rect"])):
                fault(a["path"], 1, f"overlaps {b['path']}")

    # 2: drawn texts and icons.
    buttons = {o["path"]: box(o["rect"]) for o in taps}
    drawn = []
    for o in objects:
        # Texts, icons, and the keyboard focus ring, which must not cut into
        # a caption either.
        picture = o.get("icon") or o["path"].startswith(FOCUS_RING)
        r = box(o.get("textRect")) or (box(o.get("imageRect")) if picture else None)
        if not r:
            continue
        if not meets(r, whole):
            continue  # wholly off the screen: a panel gone aside, not drawn
        drawn.append((o, r))
        if not inside(r, whole):
            fault(o["path"], 2, f"cut by the screen's edge {r}")
            continue
        holder = holder_of(o["path"], rects)
        if holder and not inside(r, rects[holder]):
            fault(o["path"], 2, f"outside {holder.split('/')[-1]} {r} in {rects[holder]}")
        # A caption or icon on a button stays on it.
        button = next((p for p in reversed(ancestors(o["path"])) if p in buttons), None)
        if button and not inside(r, buttons[button]):
            fault(o["path"], 2, f"runs off its button {button.split('/')[-1]}: {r} in {buttons[button]}")
    for i, (a, ra) in enumerate(drawn):
        for b, rb in drawn[i + 1:]:
            if layer_of(a["path"]) != layer_of(b["path"]) or a["scene"] != b["scene"]:
                continue
            if a["path"].startswith(FOCUS_RING) and b["path"].startswith(FOCUS_RING):
                continue  # the ring's own sides meet at its corners
            if overlap(ra, rb, 0):
                fault(a["path"], 2, f"{a.get('text', 'icon')!r} overlaps {b['path']} {b.get('text', 'icon')!r}")

    # 3: button sizes.
    if key:
        dp = 160 / dpi
        wide = w * dp >= 360
        least_w = max(key[0], 48 / dp if wide else 0)
        least_h = max(key[1], 48 / dp if wide else 0)
        for o in taps:
            if not any(part in o["path"] for part in SIZED) or any(n in o["path"] for n in NOT_BUTTONS):
                continue
            bw, bh = o["rect"]["width"], o["rect"]["height"]
            if bw + 0.5 < least_w or bh + 0.5 < least_h:
                fault(o["path"], 3, f"{bw}x{bh} px, below {least_w:.0f}x{least_h:.0f}")

    # 4: hidden panels after a resize.
    if screen_name.startswith("resized"):
        if screen_name == "resized-mid-slide":
            shown = "LevelsPanel"
        elif screen_name == "resized-after-back":
            shown = "ModesPanel"
        else:
            shown = None
        for o in objects:
            r = box(o["rect"])
            if not r or not meets(r, whole) or o["scene"] != "MainMenu":
                continue
            for panel in MENU_PANELS:
                if f"/{panel}/" in o["path"] and panel != shown and (o["takesTaps"] or o.get("textRect")):
                    fault(o["path"], 4, f"of a hidden panel, on screen at {r}")
            if shown and f"/{shown}/" in o["path"] and o["takesTaps"] is False and o.get("text") is None:
                pass
        if shown:
            for o in objects:
                if f"/{shown}/" in o["path"] and o["rect"] and o["takesTaps"] is False:
                    r = box(o["rect"])
                    name = o["name"]
                    if name in ("Play", "normal1", "LevelsBack", "practice") and not inside(r, whole, 0):
                        fault(o["path"], 4, f"of the panel shown, not in place {r}")
        for o in objects:
            if o["scene"] == "Game" and o["path"].startswith("Canvas/StatisticsPanel/") and o["takesTaps"]:
                fault(o["path"], 4, "of the closed statistics panel, takes taps")

    # 5: the keyboard's margin.
    keys = {o["name"]: box(o["rect"]) for o in objects if o["name"].startswith("Key") and o["rect"]
            and o["path"].startswith("Keyboard/")}
    if "KeyQ" in keys and "KeyW" in keys and "KeyZ" in keys and meets(keys["KeyZ"], whole):
        gap = keys["KeyW"][0] - keys["KeyQ"][2]
        lowest = max(r[3] for r in keys.values())
        if safe[3] - lowest + 0.5 < gap / 2:
            fault("Keyboard", 5, f"{safe[3] - lowest} px above the safe area's lower edge, gap {gap}")

    # 6: cells of a row.
    rows = {}
    for o in objects:
        if o["path"].startswith("Board/Cell ") and o["path"].endswith("/Background") and o["rect"]:
            row = o["path"].split("/")[1].split(" ")[1].split(",")[0]
            rows.setdefault(row, set()).add(o["rect"]["width"])
    for row, widths in rows.items():
        if len(widths) > 1:
            fault(f"Board row {row}", 6, f"cells {sorted(widths)} px wide")


def key_size(trees):
    for tree in trees.values():
        for o in tree["objects"]:
            if o["path"] == "Keyboard/KeyQ" and o["rect"]:
                return o["rect"]["width"], o["rect"]["height"]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", default=str(ROOT / "build" / "tavrenquil"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--keep", help="keep the runs' folders here")
    parser.add_argument("--only", action="append", help="check only this size label (repeatable)")
    parser.add_argument("--shots", action="store_true", help="take a screenshot of every screen (with --keep)")
    options = parser.parse_args()
    exe = pathlib.Path(options.exe).resolve()
    sizes = [s for s in SIZES if not options.only or s[0] in options.only]
    work = pathlib.Path(tempfile.mkdtemp(prefix="check_layout."))
    failures, faults, trees = [], [], {}
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
            jobs = [pool.submit(run, exe, work, size, scenario, options.shots)
                    for size in sizes for scenario in scenarios(size[1])]
            for job in concurrent.futures.as_completed(jobs):
                label, got, failure = job.result()
                trees.setdefault(label, {}).update(got)
                if failure:
                    failures.append(failure)
        for size in sizes:
            got = trees.get(size[0], {})
            key = key_size(got)
            for name in sorted(got):
                check_screen(size, name, got[name], key, faults)
    finally:
        if options.keep:
            shutil.copytree(work, options.keep, dirs_exist_ok=True)
        shutil.rmtree(work, ignore_errors=True)
    for line in failures + faults:
        print(line)
    screens = sum(len(t) for t in trees.values())
    print(f"{len(sizes)} sizes, {screens} screens: {len(faults)} faults, {len(failures)} failed runs",
          file=sys.stderr)
    return 2 if failures else (1 if faults else 0)


if __name__ == "__main__":
    sys.exit(main())
