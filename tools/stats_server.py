#!/usr/bin/env python3
"""A small statistics server for the game's usage statistics client.

It speaks the client's protocol over HTTP GET and keeps everything it is told
in an SQLite file:

  /init      -> a new session key (6 characters) and the server's date
                (YYYYMMDD, UTC), 14 characters in all
  /start     ?sk&gn&ft&sn&snd        -> "ok" for a known key
  /event     ?sk&n&p1&pv1&p2&pv2...  -> "ok" for a known key
  /playing   ?sk                     -> "ok" for a known key

Anything else, or an unknown key, gets an HTTP error, which the client takes
as the end of its statistics for that run.

  python3 tools/stats_server.py --db stats.sqlite --port 8080
  python3 tools/stats_server.py --db stats.sqlite --show

With --port 0 it takes a free port; either way its first line on standard
output is "listening on http://HOST:PORT".
"""

import argparse
import datetime
import http.server
import json
import secrets
import sqlite3
import string
import sys
import threading
import urllib.parse

KEY_ALPHABET = string.ascii_lowercase + string.digits

SCHEMA = """
CREATE TABLE IF NOT EXISTS sessions (
  key TEXT PRIMARY KEY,
  day TEXT NOT NULL,
  created_utc TEXT NOT NULL,
  game TEXT,
  first_time TEXT,
  session_number INTEGER,
  session_number_today INTEGER,
  started_utc TEXT
);
CREATE TABLE IF NOT EXISTS events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  key TEXT NOT NULL REFERENCES sessions(key),
  name TEXT NOT NULL,
  params TEXT NOT NULL,
  received_utc TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS pings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  key TEXT NOT NULL REFERENCES sessions(key),
  received_utc TEXT NOT NULL
);
"""


def utc_now():
    return datetime.datetime.now(datetime.timezone.utc)


class Store:
    """One SQLite connection shared by the server's threads, one at a time."""

    def __init__(self, path, today=None):
        self._lock = threading.Lock()
        self._db = sqlite3.connect(path, check_same_thread=False)
        self._db.executescript(SCHEMA)
        self._db.commit()
        self._today = today

    def today(self):
        return self._today or utc_now().strftime("%Y%m%d")

    def new_session(self):
        with self._lock:
            while True:
                key = "".join(secrets.choice(KEY_ALPHABET) for _ in range(6))
                if not self._db.execute("SELECT 1 FROM sessions WHERE key = ?", (key,)).fetchone():
                    break
            day = self.today()
            self._db.execute(
                "INSERT INTO sessions (key, day, created_utc) VALUES (?, ?, ?)",
                (key, day, utc_now().isoformat()),
            )
            self._db.commit()
            return key + day

    def known(self, key):
        with self._lock:
            return self._db.execute("SELECT 1 FROM sessions WHERE key = ?", (key,)).fetchone() is not None

    def start(self, key, game, first_time, number, number_today):
        with self._lock:
            self._db.execute(
                "UPDATE sessions SET game = ?, first_time = ?, session_number = ?, "
                "session_number_today = ?, started_utc = ? WHERE key = ?",
                (game, first_time, number, number_today, utc_now().isoformat(), key),
            )
            self._db.commit()

    def event(self, key, name, params):
        with self._lock:
            self._db.execute(
                "INSERT INTO events (key, name, params, received_utc) VALUES (?, ?, ?, ?)",
                (key, name, json.dumps(params), utc_now().isoformat()),
            )
            self._db.commit()

    def ping(self, key):
        with self._lock:
            self._db.execute(
                "INSERT INTO pings (key, received_utc) VALUES (?, ?)", (key, utc_now().isoformat())
            )
            self._db.commit()


def event_params(query):
    """The numbered p1/pv1, p2/pv2 ... pairs, in their order, as [name, value]."""
    values = dict(query)
    params = []
    number = 1
    while f"p{number}" in values:
        params.append([values[f"p{number}"], values.get(f"pv{number}", "")])
        number += 1
    return params


class Handler(http.server.BaseHTTPRequestHandler):
    store = None  # set by main
    quiet = False

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        action = url.path.rstrip("/").rsplit("/", 1)[-1]
        query = urllib.parse.parse_qsl(url.query, keep_blank_values=True)
        values = dict(query)
        if action == "init":
            return self.reply(200, self.store.new_session())
        if action not in ("start", "event", "playing"):
            return self.reply(404, "unknown action")
        key = values.get("sk", "")
        if not self.store.known(key):
            return self.reply(403, "unknown session")
        if action == "start":
            self.store.start(
                key, values.get("gn"), values.get("ft"), to_int(values.get("sn")), to_int(values.get("snd"))
            )
        elif action == "event":
            if "n" not in values:
                return self.reply(400, "no event name")
            self.store.event(key, values["n"], event_params(query))
        else:
            self.store.ping(key)
        return self.reply(200, "ok")

    def reply(self, status, text):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def to_int(text):
    try:
        return int(text)
    except (TypeError, ValueError):
        return None


def show(path):
    db = sqlite3.connect(path)
    rows = db.execute(
        "SELECT events.key, sessions.day, events.name, events.params FROM events "
        "JOIN sessions ON sessions.key = events.key ORDER BY events.id"
    )
    for key, day, name, params in rows:
        pairs = " ".join(f"{n}={v}" for n, v in json.loads(params))
        print(f"{key}\t{day}\t{name}\t{pairs}".rstrip())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--db", required=True, help="the SQLite file (made when missing)")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8080, help="port to listen on; 0 takes a free one")
    parser.add_argument("--today", help="answer this date (YYYYMMDD) instead of today's, for tests")
    parser.add_argument("--quiet", action="store_true", help="no line per request on standard error")
    parser.add_argument("--show", action="store_true", help="print the stored events and stop")
    args = parser.parse_args()

    if args.show:
        show(args.db)
        return 0
    if args.today and (len(args.today) != 8 or not args.today.isdigit()):
        parser.error("--today takes YYYYMMDD")

    Handler.store = Store(args.db, args.today)
    Handler.quiet = args.quiet
    server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    host, port = server.server_address[:2]
    print(f"listening on http://{host}:{port}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
