"""The statistics server's protocol, limits and durability, on both stores.

The PostgreSQL cases run when TAVRENQUIL_TEST_POSTGRES names a database
that may be emptied (tools/stats_server_check.py starts a throwaway one).
"""

import http.client
import json
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import logging
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from statsserver import cli, committer, config, report, stores, wsgi  # noqa: E402
from statsserver.stores import ConnectionLost, RowRefused  # noqa: E402

logging.getLogger("statsserver").setLevel(logging.CRITICAL)  # failures here are on purpose

POSTGRES = os.environ.get("TAVRENQUIL_TEST_POSTGRES", "")
SERVER_SCRIPT = os.path.join(ROOT, "tools", "stats_server.py")
TODAY = "20261224"


def get(port, path, method="GET", headers=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    try:
        connection.request(method, path, headers=headers or {})
        response = connection.getresponse()
        return response.status, response.read().decode("utf-8"), dict(response.getheaders())
    finally:
        connection.close()


def query(pairs):
    return urllib.parse.urlencode(pairs, quote_via=urllib.parse.quote)


class RunningServer:
    """The application served from this process on a free loopback port."""

    def __init__(self, address, **settings):
        values = config.defaults({})
        values.update(database=address, today=TODAY)
        values.update(settings)
        wsgi.migrate(values)
        self.app = wsgi.build(values)
        cli._Handler.quiet = True
        self.server = cli._Server(("127.0.0.1", 0), cli._Handler)
        self.server.set_app(self.app)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05})
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()
        self.app.committer.close()

    def session(self):
        status, body, _ = get(self.port, "/init")
        assert status == 200, (status, body)
        key = body[:6]
        status, body, _ = get(self.port, "/start?" + query([("sk", key), ("gn", "g"), ("ft", TODAY), ("sn", 1), ("snd", 1)]))
        assert (status, body) == (200, "ok"), (status, body)
        return key


class StoreCases:
    """Cases that run on each store; a subclass names the database."""

    def fresh_address(self):
        raise NotImplementedError

    def setUp(self):
        self.address = self.fresh_address()
        self.server = None

    def tearDown(self):
        if self.server:
            self.server.stop()

    def start(self, **settings):
        self.server = RunningServer(self.address, **settings)
        return self.server

    def rows(self, sql, params=()):
        store = stores.open_store(self.address)
        try:
            return store.query(sql, params)
        finally:
            store.close()

    def test_a_session_stores_what_the_client_sent(self):
        server = self.start()
        status, body, headers = get(server.port, "/stats/init")
        self.assertEqual(status, 200)
        self.assertEqual(len(body), 14)
        self.assertEqual(body[6:], TODAY)
        self.assertEqual(headers["Access-Control-Allow-Origin"], "*")
        key = body[:6]
        exchanges = [
            "/start?" + query([("sk", key), ("gn", "tavrenquilandroid"), ("ft", "20261201"), ("sn", 7), ("snd", 2)]),
            "/event?" + query([("sk", key), ("n", "finished"), ("p1", "level"), ("pv1", "daily5_1"), ("p2", "tries"), ("pv2", "2")]),
            # The client's own encoding: a space as %20, a slash as %2f.
            f"/event?sk={key}&n=stats&p1=level&pv1=daily5&p2=counts&pv2=0,%201%2f2",
            f"/event?sk={key}&n=help_show",
            f"/playing?sk={key}",
        ]
        for path in exchanges:
            self.assertEqual(get(server.port, path)[:2], (200, "ok"), path)
        self.assertEqual(
            self.rows("SELECT day, game, first_time, session_number, session_number_today FROM sessions"),
            [(TODAY, "tavrenquilandroid", "20261201", 7, 2)],
        )
        events = self.rows("SELECT key, name, params, level, pack FROM events ORDER BY id")
        self.assertEqual(
            [(k, n, json.loads(p), lv, pk) for k, n, p, lv, pk in events],
            [
                (key, "finished", [["level", "daily5_1"], ["tries", "2"]], "daily5_1", "daily5"),
                (key, "stats", [["level", "daily5"], ["counts", "0, 1/2"]], "daily5", "daily5"),
                (key, "help_show", [], None, None),
            ],
        )
        self.assertEqual(self.rows("SELECT key FROM pings"), [(key,)])

    def test_bad_requests_get_a_4xx_and_store_nothing(self):
        server = self.start()
        key = server.session()
        before = self.rows("SELECT COUNT(*) FROM events")[0][0]
        cases = [
            ("/nothing", 404),
            ("/", 404),
            ("/init?x=1", 400),
            (f"/start?sk={key}&gn=g&ft=1&sn=1", 400),
            (f"/start?sk={key}&gn=g&ft=1&sn=x&snd=1", 400),
            (f"/start?sk={key}&gn=g&ft=1&sn=99999999999&snd=1", 400),
            (f"/start?sk={key}&gn=g&ft=1&sn=-1&snd=1", 400),
            (f"/event?sk={key}", 400),
            (f"/event?sk={key}&n=", 400),
            (f"/event?sk={key}&n=a&n=b", 400),
            (f"/event?sk={key}&n=a&extra=1", 400),
            (f"/event?sk={key}&n=a&p1=x", 400),
            (f"/event?sk={key}&n=a&pv1=x", 400),
            (f"/event?sk={key}&n=a&p1=x&pv1=y&p3=z&pv3=w", 400),
            (f"/event?sk={key}&n=a%00b", 400),
            (f"/event?sk={key}&n=%ff%fe", 400),
            (f"/event?sk={key}&n=" + "a" * 65, 400),
            (f"/event?sk={key}&n=a&p1=x&pv1=" + "v" * 3000, 414),
            ("/event?n=a", 400),
            ("/event?sk=zzzzzz&n=a", 403),
            ("/event?sk=ZZ%27--&n=a", 403),
            ("/playing?sk=abc", 403),
            (f"/playing?sk={key}&sk={key}", 400),
        ]
        for path, expected in cases:
            with self.subTest(path=path[:80]):
                status, body, headers = get(server.port, path)
                self.assertEqual(status, expected, body)
                self.assertNotIn("Traceback", body)
                self.assertEqual(headers["Access-Control-Allow-Origin"], "*")
        status, _, headers = get(server.port, "/init", method="POST")
        self.assertEqual((status, headers.get("Allow")), (405, "GET, OPTIONS"))
        self.assertEqual(self.rows("SELECT COUNT(*) FROM events")[0][0], before)

    def test_values_reach_sql_only_as_parameters(self):
        server = self.start()
        key = server.session()
        hostile = ["x'); DROP TABLE events; --", "%s %s", "?", "\\'", "Robert\"); DELETE FROM sessions; --"]
        for text in hostile:
            path = "/event?" + query([("sk", key), ("n", text), ("p1", text), ("pv1", text)])
            self.assertEqual(get(server.port, path)[:2], (200, "ok"), text)
        stored = [name for (name,) in self.rows("SELECT name FROM events ORDER BY id")]
        self.assertEqual(stored, hostile)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM sessions")[0][0], 1)

    def test_a_browser_gets_its_cors_answers(self):
        server = self.start()
        status, body, headers = get(
            server.port,
            "/init",
            method="OPTIONS",
            headers={"Origin": "https://play.example", "Access-Control-Request-Method": "GET",
                     "Access-Control-Request-Headers": "x-requested-with"},
        )
        self.assertEqual(status, 204)
        self.assertEqual(headers["Access-Control-Allow-Origin"], "*")
        self.assertIn("GET", headers["Access-Control-Allow-Methods"])
        self.assertEqual(headers["Access-Control-Allow-Headers"], "x-requested-with")
        self.assertEqual(self.rows("SELECT COUNT(*) FROM sessions")[0][0], 0, "a preflight opens no session")

    def test_only_the_configured_origins_are_named(self):
        server = self.start(cors_origins="https://play.example, https://beta.example")
        _, _, headers = get(server.port, "/init", headers={"Origin": "https://beta.example"})
        self.assertEqual(headers.get("Access-Control-Allow-Origin"), "https://beta.example")
        self.assertEqual(headers.get("Vary"), "Origin")
        _, _, headers = get(server.port, "/init", headers={"Origin": "https://elsewhere.example"})
        self.assertNotIn("Access-Control-Allow-Origin", headers)

    def test_a_flood_from_one_address_gets_429(self):
        server = self.start(rate_limit="1", rate_burst="3")
        statuses = [get(server.port, "/nothing")[0] for _ in range(5)]
        self.assertEqual(statuses, [404, 404, 404, 429, 429])

    def test_the_client_header_is_read_only_when_configured(self):
        def statuses(server, hops):
            return [get(server.port, "/nothing", headers={"X-Forwarded-For": hop})[0] for hop in hops]

        server = self.start(rate_limit="1", rate_burst="1")
        # Not configured: the header is the client's word, and ignored.
        self.assertEqual(statuses(server, ["10.0.0.1", "10.0.0.2"]), [404, 429])
        server.stop()
        self.server = None
        server = self.start(rate_limit="1", rate_burst="1", client_header="X-Forwarded-For")
        # The proxy's own entry (the last) counts, not what a client put before it.
        self.assertEqual(statuses(server, ["10.0.0.1", "10.0.0.2", "9.9.9.9, 10.0.0.1"]), [404, 404, 429])
        server.stop()
        self.server = None
        server = self.start(rate_limit="1", rate_burst="1", client_header="X-Forwarded-For", trusted_proxies="10.9.9.9")
        # From a peer that is not a trusted proxy, the header proves nothing.
        self.assertEqual(statuses(server, ["10.0.0.1", "10.0.0.2"]), [404, 429])

    def test_concurrent_requests_share_commits_and_every_answer_is_stored(self):
        server = self.start(rate_limit="0")
        key = server.session()
        answers = []
        lock = threading.Lock()

        def send(number):
            status, _, _ = get(server.port, f"/event?sk={key}&n=burst&p1=number&pv1={number}")
            with lock:
                answers.append((status, number))

        commits_before = server.app.committer.commits
        threads = [threading.Thread(target=send, args=(n,)) for n in range(150)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        answered = sorted(n for status, n in answers if status == 200)
        self.assertEqual(len(answered), 150)
        stored = sorted(int(json.loads(p)[0][1]) for (p,) in self.rows("SELECT params FROM events WHERE name = 'burst'"))
        self.assertEqual(stored, answered)
        self.assertLess(server.app.committer.commits - commits_before, 100, "a burst costs fewer commits than rows")

    def test_the_report_sums_sessions_levels_help_and_shares(self):
        server = self.start(rate_limit="0")
        plays = [
            # (session number, of the day, events)
            (1, 1, [("started", "normal1_1"), ("finished", "normal1_1"), ("help_show", None), ("help_show", None)]),
            (2, 2, [("started", "normal1_2"), ("lost", "normal1_2"), ("share", None)]),
            (5, 1, [("started", "daily5_3"), ("finished", "daily5_3"), ("stats", "daily5")]),
        ]
        for number, today, events in plays:
            status, body, _ = get(server.port, "/init")
            key = body[:6]
            get(server.port, "/start?" + query([("sk", key), ("gn", "g"), ("ft", "x"), ("sn", number), ("snd", today)]))
            for name, level in events:
                pairs = [("sk", key), ("n", name)] + ([("p1", "level"), ("pv1", level)] if level else [])
                self.assertEqual(get(server.port, "/event?" + query(pairs))[:2], (200, "ok"))
        get(server.port, "/init")  # a session never started is not counted
        store = stores.open_store(self.address)
        try:
            figures = report.gather(store)
        finally:
            store.close()
        self.assertEqual(
            figures,
            {
                "days": {TODAY: {"players": 2, "new players": 1, "sessions": 3, "help": 2, "share": 1}},
                "packs": {
                    "daily5": {"started": 1, "finished": 1, "lost": 0},
                    "normal1": {"started": 2, "finished": 1, "lost": 1},
                },
            },
        )
        self.assertIn("normal1", report.render(figures))

    def test_a_newer_schema_is_refused_and_an_old_one_taken_forward_once(self):
        store = stores.open_store(self.address)
        try:
            self.assertEqual(store.migrate(), 0)
            self.assertEqual(store.migrate(), stores.SCHEMA_VERSION)
            store.execute("UPDATE schema_version SET version = ?", (stores.SCHEMA_VERSION + 1,))
            store._commit()
            with self.assertRaisesRegex(stores.StoreError, "newer than this server"):
                store.migrate()
        finally:
            store.close()


class SqliteStoreTest(StoreCases, unittest.TestCase):
    def fresh_address(self):
        self.folder = tempfile.TemporaryDirectory()
        return os.path.join(self.folder.name, "stats.sqlite")

    def tearDown(self):
        super().tearDown()
        self.folder.cleanup()

    def test_a_file_of_the_first_server_keeps_its_rows_and_gains_levels(self):
        db = sqlite3.connect(self.address)
        db.executescript(
            """
            CREATE TABLE sessions (key TEXT PRIMARY KEY, day TEXT NOT NULL, created_utc TEXT NOT NULL,
              game TEXT, first_time TEXT, session_number INTEGER, session_number_today INTEGER,
              started_utc TEXT);
            CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL
              REFERENCES sessions(key), name TEXT NOT NULL, params TEXT NOT NULL, received_utc TEXT NOT NULL);
            CREATE TABLE pings (id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL
              REFERENCES sessions(key), received_utc TEXT NOT NULL);
            INSERT INTO sessions VALUES ('abc123', '20261201', 't', 'g', '20261201', 1, 1, 't');
            INSERT INTO events (key, name, params, received_utc)
              VALUES ('abc123', 'started', '[["level", "normal2_4"]]', 't');
            """
        )
        db.commit()
        db.close()
        shown = subprocess.run([sys.executable, SERVER_SCRIPT, "--db", self.address, "--show"], capture_output=True, text=True)
        self.assertEqual(shown.stdout, "abc123\t20261201\tstarted\tlevel=normal2_4\n", shown.stderr)
        server = self.start()
        self.assertEqual(get(server.port, "/event?sk=abc123&n=help_show")[:2], (200, "ok"))
        self.assertEqual(
            self.rows("SELECT name, level, pack FROM events ORDER BY id"),
            [("started", "normal2_4", "normal2"), ("help_show", None, None)],
        )
        self.assertEqual(self.rows("SELECT version FROM schema_version"), [(stores.SCHEMA_VERSION,)])


@unittest.skipUnless(POSTGRES, "TAVRENQUIL_TEST_POSTGRES names no database")
class PostgresStoreTest(StoreCases, unittest.TestCase):
    def fresh_address(self):
        store = stores.open_store(POSTGRES)
        try:
            for table in ("pings", "events", "sessions", "schema_version"):
                store.execute(f"DROP TABLE IF EXISTS {table}")
            store._commit()
        finally:
            store.close()
        return POSTGRES

    def test_a_dropped_connection_costs_no_answered_row(self):
        server = self.start(rate_limit="0")
        key = server.session()
        admin = stores.open_store(POSTGRES)
        try:
            admin.query(
                "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ? AND pid <> pg_backend_pid()",
                (stores.PostgresStore.APPLICATION_NAME,),
            )
            admin._commit()
        finally:
            admin.close()
        self.assertEqual(get(server.port, f"/event?sk={key}&n=after_drop")[:2], (200, "ok"))
        self.assertEqual(self.rows("SELECT name FROM events"), [("after_drop",)])


class FakeStore:
    """A store whose batches are seen and whose failures are scripted."""

    def __init__(self, failures=(), gate=None):
        self.failures = list(failures)
        self.batches = []
        self.gate = gate

    def write_batch(self, ops):
        if self.gate:
            self.gate.wait(10)
        self.batches.append(list(ops))
        if self.failures:
            failure = self.failures.pop(0)
            if failure:
                raise failure
        return [op[1] != "unknown" for op in ops]

    def close(self):
        pass


class GroupCommitterTest(unittest.TestCase):
    def committer(self, store, **options):
        made = committer.GroupCommitter(lambda: store, **options)
        self.addCleanup(made.close)
        return made

    def submit_in_thread(self, made, op):
        outcome = []
        thread = threading.Thread(target=lambda: outcome.append(made.submit(op)))
        thread.start()
        return thread, outcome

    def test_an_answer_waits_for_its_commit(self):
        gate = threading.Event()
        made = self.committer(FakeStore(gate=gate))
        thread, outcome = self.submit_in_thread(made, ("ping", "k", "t"))
        thread.join(0.2)
        self.assertEqual(outcome, [], "answered before its transaction committed")
        gate.set()
        thread.join(5)
        self.assertEqual(outcome, [committer.STORED])

    def test_rows_wait_at_most_the_interval_and_batches_keep_their_size(self):
        store = FakeStore()
        made = self.committer(store, interval=0.05, max_rows=10)
        made.submit(("ping", "first", "t"))  # after a quiet spell: at once
        threads = [self.submit_in_thread(made, ("ping", str(n), "t")) for n in range(35)]
        for thread, _ in threads:
            thread.join(5)
        self.assertTrue(all(outcome == [committer.STORED] for _, outcome in threads))
        self.assertEqual(store.batches[0], [("ping", "first", "t")])
        self.assertTrue(all(len(batch) <= 10 for batch in store.batches))
        self.assertEqual(sum(len(batch) for batch in store.batches), 36)
        self.assertLessEqual(len(store.batches), 8)

    def test_failures_are_answered_without_loss_or_double_rows(self):
        cases = [
            # (scripted failures, outcomes, batches written)
            ([ConnectionLost("gone", committed=False)], [committer.STORED, committer.NO_EFFECT], 2),
            ([ConnectionLost("gone", committed=False)] * 2, [committer.FAILED] * 2, 2),
            # Broken during the commit: it may be stored; never written twice.
            ([ConnectionLost("gone", committed=None)], [committer.FAILED] * 2, 1),
            # A refused batch goes again row by row; only the bad row fails.
            ([RowRefused("bad"), None, RowRefused("bad")], [committer.STORED, committer.FAILED], 3),
            ([RuntimeError("bug")], [committer.FAILED] * 2, 1),
        ]
        for failures, outcomes, written in cases:
            with self.subTest(failures=failures):
                store = FakeStore(failures)
                made = self.committer(store, interval=0.3)
                with made._cond:  # as if a commit had just begun: both rows wait for the next
                    made._last_start = time.monotonic()
                first = self.submit_in_thread(made, ("ping", "known", "t"))
                time.sleep(0.05)
                second = self.submit_in_thread(made, ("ping", "unknown", "t"))
                for thread, _ in (first, second):
                    thread.join(5)
                self.assertEqual(len(store.batches[0]), 2)
                self.assertEqual(first[1] + second[1], outcomes)
                self.assertEqual(len(store.batches), written)

    def test_close_commits_what_waits(self):
        store = FakeStore()
        made = committer.GroupCommitter(lambda: store, interval=10.0)
        made.submit(("ping", "a", "t"))
        threads = [self.submit_in_thread(made, ("ping", str(n), "t")) for n in range(5)]
        time.sleep(0.1)
        made.close()
        for thread, outcome in threads:
            thread.join(5)
            self.assertEqual(outcome, [committer.STORED])
        self.assertEqual(made.submit(("ping", "late", "t")), committer.FAILED)


class CommandLineTest(unittest.TestCase):
    """What the game's own tests rely on: the script, its options and lines."""

    def test_the_script_serves_stops_on_sigterm_and_shows_events(self):
        with tempfile.TemporaryDirectory() as folder:
            db = os.path.join(folder, "stats.sqlite")
            server = subprocess.Popen(
                [sys.executable, SERVER_SCRIPT, "--db", db, "--port", "0", "--quiet", "--today", TODAY],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            )
            try:
                line = server.stdout.readline()
                self.assertTrue(line.startswith("listening on http://127.0.0.1:"), line)
                port = int(line.rsplit(":", 1)[1])
                key = get(port, "/init")[1][:6]
                self.assertEqual(get(port, f"/event?sk={key}&n=rate_ask&p1=answer&pv1=yes")[:2], (200, "ok"))
            finally:
                server.send_signal(signal.SIGTERM)
                code = server.wait(10)
            errors = server.stderr.read()
            server.stdout.close()
            server.stderr.close()
            self.assertEqual(code, 0, errors)
            shown = subprocess.run([sys.executable, SERVER_SCRIPT, "--db", db, "--show"], capture_output=True, text=True)
            self.assertEqual(shown.stdout, f"{key}\t{TODAY}\trate_ask\tanswer=yes\n")
            reported = subprocess.run([sys.executable, SERVER_SCRIPT, "--db", db, "--report"], capture_output=True, text=True)
            self.assertEqual(reported.returncode, 0, reported.stderr)
            self.assertIn("no levels played", reported.stdout)

    def test_bad_options_are_refused_plainly(self):
        for args in (["--port", "0"], ["--db", "x", "--today", "2026"], ["--db", "x", "--rate-limit", "many"]):
            with self.subTest(args=args):
                env = {k: v for k, v in os.environ.items() if k != stores.DATABASE_VARIABLE}
                result = subprocess.run([sys.executable, SERVER_SCRIPT] + args, capture_output=True, text=True, env=env)
                self.assertEqual(result.returncode, 2)
                self.assertNotIn("Traceback", result.stderr)


def stop_with_rows_waiting(test, command, address):
    """Starts the server, sends requests that wait in a long commit window,
    stops it with SIGTERM, and checks that every answered one is stored."""
    from statsserver.scratch_pg import free_port

    port = free_port()
    server = subprocess.Popen(
        command + ["--database", address, "--port", str(port), "--quiet", "--rate-limit", "0", "--commit-ms", "300"],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
    )
    answers = []
    try:
        line = server.stdout.readline()
        test.assertTrue(line.startswith("listening on"), line or server.stderr.read())
        key = None
        for _ in range(100):  # gunicorn listens before its workers are up
            try:
                key = get(port, "/init")[1][:6]
                break
            except OSError:
                time.sleep(0.05)

        def send(number):
            try:
                answers.append((get(port, f"/event?sk={key}&n=late&p1=n&pv1={number}")[0], number))
            except OSError:
                pass  # cut off by the stop: no answer, so nothing owed

        time.sleep(0.35)  # the init's commit window is over: the rows below share the next
        threads = [threading.Thread(target=send, args=(n,)) for n in range(20)]
        for t in threads:
            t.start()
        time.sleep(0.1)
        server.send_signal(signal.SIGTERM)
        for t in threads:
            t.join(20)
        test.assertEqual(server.wait(30), 0)
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()
        server.stdout.close()
        server.stderr.close()
    answered = sorted(n for status, n in answers if status == 200)
    test.assertEqual(len(answered), 20, "the rows waiting at the stop were not answered")
    rows = stores.open_store(address)
    try:
        stored = sorted(int(json.loads(p)[0][1]) for (p,) in rows.query("SELECT params FROM events WHERE name = 'late'"))
    finally:
        rows.close()
    test.assertEqual(stored, answered)


class DevelopmentStopTest(unittest.TestCase):
    def test_sigterm_commits_and_answers_what_waits(self):
        with tempfile.TemporaryDirectory() as folder:
            stop_with_rows_waiting(self, [sys.executable, SERVER_SCRIPT], os.path.join(folder, "stats.sqlite"))


@unittest.skipUnless(POSTGRES, "TAVRENQUIL_TEST_POSTGRES names no database")
class GunicornTest(unittest.TestCase):
    """The production way: gunicorn's workers on PostgreSQL."""

    def test_sigterm_commits_and_answers_what_waits(self):
        PostgresStoreTest.fresh_address(None)
        stop_with_rows_waiting(self, ["/usr/bin/python3", SERVER_SCRIPT, "--workers", "2"], POSTGRES)


if __name__ == "__main__":
    unittest.main()
