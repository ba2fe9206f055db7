"""The command line: the development server, the gunicorn launcher, the
report and the dump of stored events."""

import argparse
import json
import logging
import os
import shutil
import signal
import socketserver
import sys
import threading
import wsgiref.simple_server

from . import config, report
from .stores import SCHEMA_VERSION, StoreError, open_store

HERE = os.path.dirname(os.path.abspath(__file__))

USAGE = """\
  python3 tools/stats_server.py --db stats.sqlite --port 8080
  python3 tools/stats_server.py --database postgresql://stats@/stats --workers 4 --port 8080
  python3 tools/stats_server.py --db stats.sqlite --show
  python3 tools/stats_server.py --db stats.sqlite --report

Without --workers it serves from this process on Python's standard library
(for development); with --workers N it hands over to gunicorn with N
threaded workers. Either way its first line on standard output is
"listening on http://HOST:PORT"; --port 0 takes a free port. The database
can also come from TAVRENQUIL_STATS_DATABASE, and every other setting from
the variable named beside its option.
"""


class _Server(socketserver.ThreadingMixIn, wsgiref.simple_server.WSGIServer):
    # Requests still being answered at a stop are waited for: their rows
    # are in the committer, and their answers are owed.
    daemon_threads = False
    block_on_close = True
    # socketserver's default of 5 turns a burst of players into refused
    # connections.
    request_queue_size = 1024

    def handle_error(self, request, client_address):
        # A client that went away or said nothing in time: one line, no trace.
        error = sys.exc_info()[1]
        if not isinstance(error, (TimeoutError, ConnectionError)):
            logging.getLogger("statsserver").warning("request from %s failed: %r", client_address[0], error)


class _Handler(wsgiref.simple_server.WSGIRequestHandler):
    quiet = False
    timeout = 10  # a client that opens a connection and says nothing

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def _parser():
    parser = argparse.ArgumentParser(
        prog="stats_server.py",
        description="The statistics server for the game's usage statistics client.",
        epilog=USAGE,
        formatter_class=argparse.RawDescriptionHelpFormatter,
    )
    values = config.defaults()
    parser.add_argument("--db", help="the SQLite file (made when missing); the same as --database PATH")
    for name, (variable, _, text) in config.OPTIONS.items():
        parser.add_argument("--" + name.replace("_", "-"), dest=name, default=values[name], help=f"{text} [{variable}]")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8080, help="port to listen on; 0 takes a free one")
    parser.add_argument("--workers", type=int, default=0, help="run under gunicorn with this many workers")
    parser.add_argument("--threads", type=int, default=32, help="threads of each gunicorn worker")
    parser.add_argument("--quiet", action="store_true", help="no line per request on standard error")
    parser.add_argument("--show", action="store_true", help="print the stored events and stop")
    parser.add_argument("--report", action="store_true", help="print the maker's report and stop")
    parser.add_argument("--json", action="store_true", help="with --report: the figures as JSON")
    parser.add_argument("--from", dest="first", default="00000000", help="with --report: first day (YYYYMMDD)")
    parser.add_argument("--to", dest="last", default="99999999", help="with --report: last day (YYYYMMDD)")
    parser.add_argument("--migrate", action="store_true", help="create or update the tables and stop")
    return parser


def show(store):
    rows = store.query(
        "SELECT events.key, sessions.day, events.name, events.params FROM events "
        "JOIN sessions ON sessions.key = events.key ORDER BY events.id"
    )
    for key, day, name, params in rows:
        pairs = " ".join(f"{n}={v}" for n, v in json.loads(params))
        print(f"{key}\t{day}\t{name}\t{pairs}".rstrip())


def _values(args):
    return {name: getattr(args, name) for name in config.OPTIONS}


def serve_here(args, values):
    from . import wsgi

    wsgi.migrate(values)
    app = wsgi.build(values)
    _Handler.quiet = args.quiet
    server = _Server((args.host, args.port), _Handler)
    server.set_app(app)
    stopping = threading.Event()

    def stop(signum, frame):
        if not stopping.is_set():
            stopping.set()
            threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    host, port = server.server_address[:2]
    print(f"listening on http://{host}:{port}", flush=True)
    try:
        server.serve_forever(poll_interval=0.1)
    finally:
        server.server_close()
        app.committer.close()
    return 0


def serve_gunicorn(args, values):
    gunicorn = shutil.which("gunicorn")
    if not gunicorn:
        print("stats_server.py: --workers needs gunicorn (Debian's gunicorn)", file=sys.stderr)
        return 2
    environment = dict(os.environ)
    environment.update(config.to_environment(values))
    environment["TAVRENQUIL_STATS_WORKERS"] = str(args.workers)
    environment["TAVRENQUIL_STATS_THREADS"] = str(args.threads)
    host = f"[{args.host}]" if ":" in args.host else args.host
    command = [
        gunicorn,
        "--pythonpath",
        os.path.dirname(HERE),
        "-c",
        os.path.join(HERE, "gunicorn_conf.py"),
        "--bind",
        f"{host}:{args.port}",
        "--workers",
        str(args.workers),
        "--threads",
        str(args.threads),
    ]
    if args.quiet:
        command += ["--log-level", "warning"]
    else:
        command += ["--access-logfile", "-"]
    os.execve(gunicorn, command + ["statsserver.wsgi:application"], environment)


def main(argv=None):
    parser = _parser()
    args = parser.parse_args(argv)
    values = _values(args)
    if args.db:
        values["database"] = args.db
    if not values["database"]:
        parser.error(f"name the database: --db FILE, --database ADDRESS or {config.OPTIONS['database'][0]}")
    try:
        config.check(values)
    except ValueError as error:
        parser.error(str(error))
    logging.basicConfig(level=logging.WARNING, format="%(asctime)s %(name)s: %(message)s")
    try:
        if args.show or args.report or args.migrate:
            store = open_store(values["database"])
            try:
                if args.migrate:
                    before = store.migrate()
                    print(f"schema version {store.version()} (was {before})")
                elif store.version() == 0:
                    pass  # nothing was ever stored: an empty answer
                elif args.show:
                    show(store)
                else:
                    if store.version() < SCHEMA_VERSION:
                        store.migrate()  # the report reads the level columns
                    figures = report.gather(store, args.first, args.last)
                    print(json.dumps(figures, indent=1) if args.json else report.render(figures))
            finally:
                store.close()
            return 0
        if args.workers > 0:
            return serve_gunicorn(args, values)
        return serve_here(args, values)
    except StoreError as error:
        print(f"stats_server.py: {error}", file=sys.stderr)
        return 1
