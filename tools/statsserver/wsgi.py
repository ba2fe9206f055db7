"""The application for gunicorn, configured from the environment:

  TAVRENQUIL_STATS_DATABASE=postgresql://stats@/stats \\
    gunicorn --pythonpath tools -c tools/statsserver/gunicorn_conf.py \\
      --bind 127.0.0.1:8080 statsserver.wsgi:application

Each worker process builds its own store connection and group committer at
its first request (after the fork, so nothing is shared across processes).
"""

import atexit
import threading

from . import config
from .app import StatsApp
from .committer import GroupCommitter
from .stores import open_with_retry

_lock = threading.Lock()
_app = None


def build(values=None):
    """The application and its committer for settings given as config
    option values (the environment's when None)."""
    values = config.defaults() if values is None else values
    if not values.get("database"):
        raise SystemExit(f"no database: set {config.OPTIONS['database'][0]}")
    settings, interval, rows = config.check(values)
    address = values["database"]
    committer = GroupCommitter(lambda: open_with_retry(address, 10), interval=interval, max_rows=rows)
    return StatsApp(committer, settings)


def migrate(values=None):
    values = config.defaults() if values is None else values
    store = open_with_retry(values["database"], 30)
    try:
        before = store.migrate()
        return before, store.version()
    finally:
        store.close()


def _get():
    global _app
    if _app is None:
        with _lock:
            if _app is None:
                _app = build()
                atexit.register(shutdown)
    return _app


def warm():
    _get()


def application(environ, start_response):
    return _get()(environ, start_response)


def shutdown():
    """Commits what is waiting; gunicorn's worker_exit hook calls it."""
    global _app
    with _lock:
        app, _app = _app, None
    if app is not None:
        app.committer.close()
