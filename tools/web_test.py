#!/usr/bin/python3
"""Plays the web build in Debian's headless Chromium, driven by object name.

The page exposes the headless script language through one function,
window.tavrenquil(LINE), so the steps below read like a headless script.
The test serves the build folder on 127.0.0.1, then:

  1. the Play panel at 540x1170 matches the native headless screenshot of the
     same screen at the same size and density: at most 0.05 % of the pixels
     differ (the edges of a slide that settles a fraction of a pixel apart,
     as the page's frames last as long as the browser's and the headless
     run's exactly 1/60 s; the text and everything else are the same);
  2. plays Normal 1 level 1 to a win (a wrong guess, then VALID);
  3. reloads the page and finds the result, the statistics and the next
     level kept (IndexedDB);
  4. opens the game in a second tab and sees it refused, writing nothing,
     then closes the first tab and sees the second one start;
  5. plays today's five-letter daily puzzle and shares it: the clipboard's
     text is exactly the native game's share text for the same day and play;
  6. sound is on once a real key has reached the page, and a button clicks;
  7. a finger and the mouse (the browser's own events) press buttons;
  9. resizes the page to a phone and to a landscape shape and checks the
     screen tree there (every pressable object inside the page, none on
     another, the screen as large as the page).

  8. with a statistics address, the page's fetch reaches tools/stats_server.py,
     put behind the page's own origin: that server does not answer a browser's
     cross-origin requests yet.

Usage: web_test.py [--dir build-web] [--exe build/tavrenquil]
Exit status 0 when every step passed, 1 otherwise.
"""

import argparse
import base64
import datetime
import functools
import http.server
import json
import pathlib
import signal
import subprocess
import sys
import tempfile
import urllib.parse
import sqlite3
import threading
import time
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PHONE = (390, 844)
LANDSCAPE = (844, 390)
SHOT_SIZE = (540, 1170)
# Days are counted in the page's local time; the test pins it to UTC.
FIRST_DAY = datetime.date(2026, 12, 1)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}
    # Where /stats/... goes on to: the statistics server, behind the page's
    # own origin, so that the browser needs no cross-origin answers from it.
    stats = None

    def do_GET(self):
        if self.stats and self.path.startswith("/stats/"):
            try:
                with urllib.request.urlopen(self.stats + self.path[len("/stats"):], timeout=10) as reply:
                    status, body = reply.status, reply.read()
            except urllib.error.HTTPError as e:
                status, body = e.code, e.read()
            self.send_response(status)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def open_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     f"--user-data-dir={profile}", "--window-size=900,1300", "--no-first-run"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(60)
    return driver


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def size(self, width, height):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def load(self):
        self.cdp("Emulation.setTimezoneOverride", {"timezoneId": "UTC"})
        self.driver.get(self.url)
        # The browser's clipboard serves only the page that has the focus,
        # and lets it be read back only with leave.
        self.cdp("Page.bringToFront")
        self.cdp("Browser.grantPermissions", {"origin": self.url.rsplit("/", 1)[0],
                                              "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.wait_for("window.tavrenquilFirstFrame", 30)

    def wait_for(self, expression, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.driver.execute_script(f"return {expression}")
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError(f"the page never had {expression}")

    def run(self, line):
        """One line of the script language; its answer (tree and clipboard
        give text, screenshot a PNG)."""
        answer = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "tavrenquil(arguments[0]).then(t => done({ok: true, text: t}),"
            " e => done({ok: false, text: String(e.message || e)}));", line)
        if not answer["ok"]:
            raise AssertionError(f"{line}: {answer['text']}")
        if line.startswith("screenshot"):
            return base64.b64decode(answer["text"].split(",", 1)[1])
        return answer["text"]

    def script(self, text):
        for line in text.strip().splitlines():
            line = line.split("#", 1)[0].strip()
            if line:
                self.run(line)

    def tree(self):
        return json.loads(self.run("tree"))

    def texts(self):
        return [o.get("text") for o in self.tree()["objects"] if o.get("text")]

    def stored(self):
        """Waits until everything written has gone on to IndexedDB."""
        deadline = time.time() + 10
        while time.time() < deadline:
            if self.driver.execute_script("return tavrenquilSync.busy || tavrenquilSync.again") is False:
                return
            time.sleep(0.05)
        raise AssertionError("the data folder was never stored")


def text_of(tree, name, under=""):
    """The text of the first object of that name whose path holds under."""
    for o in tree["objects"]:
        if o["name"] == name and under in o["path"] and o.get("text") is not None:
            return o["text"]
    return None


def pressable(tree, name):
    return any(o["name"] == name and o["takesTaps"] for o in tree["objects"])


def native_run(exe, script_text, extra, workdir):
    script = workdir / "script.txt"
    script.write_text(script_text)
    data = workdir / "data"
    subprocess.run([str(exe), "--headless", "--data-dir", str(data), "--script", str(script), *extra],
                   check=True, cwd=workdir, timeout=120, stdout=subprocess.DEVNULL)


def same_pixels(page, png_a, png_b):
    """Compared in the page: how many pixels differ, and the sizes."""
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const load = src => new Promise(r => { const i = new Image(); i.onload = () => r(i); i.src = src; });
        Promise.all([load(arguments[0]), load(arguments[1])]).then(([a, b]) => {
          const read = img => { const c = document.createElement('canvas'); c.width = img.width;
            c.height = img.height; const x = c.getContext('2d'); x.drawImage(img, 0, 0);
            return x.getImageData(0, 0, img.width, img.height).data; };
          if (a.width !== b.width || a.height !== b.height) {
            done({differ: -1, a: [a.width, a.height], b: [b.width, b.height]}); return; }
          const pa = read(a), pb = read(b); let differ = 0;
          for (let i = 0; i < pa.length; i += 4)
            if (pa[i] !== pb[i] || pa[i+1] !== pb[i+1] || pa[i+2] !== pb[i+2]) differ++;
          done({differ: differ, a: [a.width, a.height], b: [b.width, b.height]});
        });""", "data:image/png;base64," + base64.b64encode(png_a).decode(),
        "data:image/png;base64," + base64.b64encode(png_b).decode())


def check_layout(tree, size):
    width, height = size
    faults = []
    if (tree["screen"]["width"], tree["screen"]["height"]) != (width, height):
        faults.append(f"screen {tree['screen']} on a page of {width}x{height}")
    boxes = [o for o in tree["objects"] if o["takesTaps"] and o["rect"]]
    for o in boxes:
        r = o["rect"]
        if r["x"] < 0 or r["y"] < 0 or r["x"] + r["width"] > width + 0.5 or r["y"] + r["height"] > height + 0.5:
            faults.append(f"{o['path']} reaches off the page: {r}")
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            ra, rb = a["rect"], b["rect"]
            if b["path"].startswith(a["path"] + "/") or a["path"].startswith(b["path"] + "/"):
                continue
            if (ra["x"] < rb["x"] + rb["width"] and rb["x"] < ra["x"] + ra["width"] and
                    ra["y"] < rb["y"] + rb["height"] and rb["y"] < ra["y"] + ra["height"]):
                faults.append(f"{a['path']} and {b['path']} overlap")
    return faults


def type_word(word):
    return "\n".join(f"press Key{c}" for c in word.upper()) + "\npress KeyENT\nwait 2\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dir", default=str(ROOT / "build-web"))
    parser.add_argument("--exe", default=str(ROOT / "build" / "tavrenquil"))
    parser.add_argument("--keep", help="a folder to keep the compared screenshots in")
    args = parser.parse_args()
    # Whatever hangs, the run ends.
    signal.alarm(600)

    server = serve(args.dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failures = []

    def step(name, function):
        started = time.time()
        try:
            function()
            print(f"ok   {name} ({time.time() - started:.1f} s)")
        except Exception as e:  # noqa: BLE001 - every step reports, then the next runs
            failures.append(name)
            print(f"FAIL {name}: {e}")

    with tempfile.TemporaryDirectory() as temp:
        temp = pathlib.Path(temp)
        driver = open_browser(temp / "profile")
        page = Page(driver, url)
        page.size(*SHOT_SIZE)
        page.load()

        def play_panel_matches_native():
            # Settled: with a sound device the panel waits for its click to end.
            lines = "wait 2\npress Play\nwait 2.5\n"
            page.script(lines)
            web = page.run("screenshot")
            work = temp / "native-shot"
            work.mkdir()
            native_run(args.exe, lines + "screenshot shot.png\n",
                       ["--screen", f"{SHOT_SIZE[0]}x{SHOT_SIZE[1]}", "--dpi", "160"], work)
            native = (work / "shot.png").read_bytes()
            if args.keep:
                (pathlib.Path(args.keep) / "web.png").write_bytes(web)
                (pathlib.Path(args.keep) / "native.png").write_bytes(native)
            result = same_pixels(page, web, native)
            # The page's frames last as long as the browser's, the headless
            # run's exactly 1/60 s: a slide may settle a fraction of a pixel
            # apart, which shows as a column of edge pixels.
            allowed = SHOT_SIZE[0] * SHOT_SIZE[1] // 2000
            assert 0 <= result["differ"] <= allowed, \
                f"{result['differ']} pixels differ, {allowed} allowed (web {result['a']}, native {result['b']})"
            print(f"     {result['differ']} of {SHOT_SIZE[0] * SHOT_SIZE[1]} pixels differ")

        def win_normal1_level1():
            page.script("press normal1\nwait 1.5\n" + "press HelpNextButton\n" * 6 + "frames 2\n" +
                        type_word("crane") + type_word("valid"))
            tree = page.tree()
            assert text_of(tree, "State") == "WIN" and text_of(tree, "Word") == "VALID", page.texts()
            page.stored()

        def reload_keeps_everything():
            page.load()
            page.script("wait 2\npress Play\nwait 1")
            menu = page.tree()
            kept = (text_of(menu, "PlayedCount", "/normal1/"), text_of(menu, "SolvedCount", "/normal1/"))
            assert kept == ("1 / 50", "1 / 50"), f"Normal 1 after the reload: played, solved {kept}"
            page.script("press normal1\nwait 1.5")
            game = page.tree()
            # A first game opens the help; a second does not, and level 2 is on.
            assert not pressable(game, "HelpNextButton"), "the help opened again: the first game was forgotten"
            assert text_of(game, "LevelLabel") == "2 / 50", text_of(game, "LevelLabel")
            page.script("press StatisticsButton\nwait 1")
            values = [o["text"] for o in page.tree()["objects"] if o["name"] == "Value"]
            assert values[:5] == ["1", "1", "100", "1", "1"], f"statistics after the reload: {values}"

        def failed_store_is_told():
            # The browser refuses to store the data folder (its quota, a
            # private window): the game says the progress was not saved.
            page.script("press CloseButton\nwait 1")
            driver.execute_script("""
                window.tavrenquilRealSyncfs = FS.syncfs;
                FS.syncfs = function(populate, done) {
                  if (populate) return window.tavrenquilRealSyncfs.apply(FS, arguments);
                  done(new DOMException('The quota has been exceeded.', 'QuotaExceededError'));
                };""")
            failures = driver.execute_script("return tavrenquilSync.failures")
            page.script(type_word("crane"))
            page.stored()
            assert driver.execute_script("return tavrenquilSync.failures") > failures, "no store was tried"
            told = [t for t in page.texts() if t.startswith("Progress could not be saved")]
            assert told and "quota" in told[0], f"no notice: {page.texts()}"
            driver.execute_script("FS.syncfs = window.tavrenquilRealSyncfs")
            page.script(type_word("slate"))
            page.stored()

        def second_tab_is_refused():
            first = driver.current_window_handle
            driver.switch_to.new_window("tab")
            driver.get(url)
            page.wait_for("window.tavrenquilRefused", 20)
            notice = driver.execute_script("return document.getElementById('notice').textContent")
            assert "another tab" in notice, notice
            assert not driver.execute_script("return window.tavrenquilFirstFrame || 0"), "the second tab started"
            # Once the first tab is gone, the second one is the game.
            driver.switch_to.window(first)
            driver.close()
            driver.switch_to.window(driver.window_handles[0])
            page.wait_for("window.tavrenquilFirstFrame", 20)

        def daily_share_text():
            day = (datetime.datetime.now(datetime.timezone.utc).date() - FIRST_DAY).days + 1
            words = (ROOT / "assets" / "Levels" / "Daily5.txt").read_text().split()
            solution = words[(day - 1) % len(words)].split("#")[0]
            wrong = "crane" if solution.lower() != "crane" else "slate"
            play = "press Daily\nwait 1\npress daily5\nwait 1.5\n" + type_word(wrong) + type_word(solution)
            page.load()
            page.script("wait 2\n" + play + "press ShareButton\nwait 0.5")
            web_text = page.run("clipboard")
            browser_text = driver.execute_async_script(
                "const done = arguments[0]; navigator.clipboard.readText().then(done, e => done('ERR ' + e))")
            assert "Result copied" in page.texts(), page.texts()
            work = temp / "native-daily"
            work.mkdir()
            now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S")
            # The native run starts with a new player, whose first game opens the help.
            native_play = play.replace("wait 1.5\n", "wait 1.5\n" + "press HelpNextButton\n" * 6 + "frames 2\n", 1)
            native_run(args.exe, "wait 2\n" + native_play + "press ShareButton\nwait 0.5\nclipboard share.txt\n",
                       ["--now", now], work)
            native_text = (work / "share.txt").read_text()
            assert web_text == native_text, f"page {web_text!r}, native {native_text!r}"
            assert browser_text == native_text, f"browser clipboard {browser_text!r}, native {native_text!r}"

        def sound_after_first_key():
            page.load()
            state = driver.execute_script("return Module.tqAudio ? Module.tqAudio.context.state : 'none'")
            print(f"     sound before any input: {state}")
            # A real key, through the browser: the user activation that lets a page sound.
            ActionChains(driver).send_keys(Keys.TAB).perform()
            page.wait_for("Module.tqAudio && Module.tqAudio.context.state == 'running'", 5)
            page.script("wait 2")
            # From the fifth start on the menu may ask for a rating first.
            if pressable(page.tree(), "RateLater"):
                page.script("press RateLater\nwait 1")
            page.script("press Play\nwait 0.2")
            played = driver.execute_script("return Module.tqAudio.voices.length")
            assert played >= 1, "no sound was played for the button"

        def touch_and_mouse_press():
            page.load()
            page.script("wait 2")
            if pressable(page.tree(), "RateLater"):
                page.script("press RateLater\nwait 1")

            def centre(name):
                rect = next(o["rect"] for o in page.tree()["objects"] if o["name"] == name and o["takesTaps"])
                return rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2

            # A finger on the Play button, as a phone's browser reports it.
            x, y = centre("Play")
            for kind in ("touchStart", "touchEnd"):
                points = [{"x": x, "y": y, "id": 1}] if kind == "touchStart" else []
                page.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
                page.script("frames 3")
            page.script("wait 1")
            assert pressable(page.tree(), "normal1"), "a touch on Play did not open the packs"
            # The mouse on a pack's button.
            x, y = centre("normal1")
            for kind in ("mousePressed", "mouseReleased"):
                page.cdp("Input.dispatchMouseEvent",
                         {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
                page.script("frames 3")
            page.script("wait 1.5")
            assert pressable(page.tree(), "KeyENT"), "a click on Normal 1 did not open the game"

        def statistics_through_fetch():
            database = temp / "stats.sqlite"
            server_process = subprocess.Popen(
                [sys.executable, str(ROOT / "tools" / "stats_server.py"), "--db", str(database), "--port", "0",
                 "--quiet"], stdout=subprocess.PIPE, text=True)
            try:
                QuietHandler.stats = server_process.stdout.readline().split()[-1]
                page.url = url + "?stats=" + urllib.parse.quote(url.rsplit("/", 1)[0] + "/stats", safe="")
                page.load()
                page.script("wait 2")
                if pressable(page.tree(), "RateLater"):
                    page.script("press RateLater\nwait 1")
                page.script("press Play\nwait 1\npress normal1\nwait 2")
                with sqlite3.connect(database) as db:
                    sessions = db.execute("SELECT COUNT(*) FROM sessions").fetchone()[0]
                    events = [row[0] for row in db.execute("SELECT name FROM events ORDER BY id")]
                assert sessions >= 1 and events, f"the server heard {sessions} session(s), events {events}"
                print(f"     the server heard {sessions} session(s) and the events {events}")
            finally:
                page.url = url
                QuietHandler.stats = None
                server_process.terminate()
                server_process.wait(timeout=10)

        def resizes():
            for size in (PHONE, LANDSCAPE):
                page.size(*size)
                page.script("wait 1")
                faults = check_layout(page.tree(), size)
                assert not faults, f"{size}: " + "; ".join(faults[:5])

        step("the Play panel matches the native screenshot at 540x1170", play_panel_matches_native)
        step("Normal 1 level 1 is won", win_normal1_level1)
        step("a reload keeps the result and the next level", reload_keeps_everything)
        step("a store the browser refuses is told as a failed save", failed_store_is_told)
        step("a second tab is refused", second_tab_is_refused)
        step("the daily puzzle's share text reaches the clipboard exactly", daily_share_text)
        step("sound plays after the first key", sound_after_first_key)
        step("a touch and a mouse click press buttons", touch_and_mouse_press)
        step("usage statistics reach the server through the browser's fetch", statistics_through_fetch)
        step("the page follows a phone's and a landscape size", resizes)

        for entry in driver.get_log("browser"):
            if entry["level"] == "SEVERE" and "favicon" not in entry["message"]:
                print("     console:", entry["message"][:300])
        driver.quit()
    server.shutdown()
    if failures:
        print(f"{len(failures)} step(s) failed")
        return 1
    print("every step passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
