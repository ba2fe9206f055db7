"""The server's settings, from the environment (as gunicorn's workers get
them) with the command line's options laid over them."""

import os

from .app import Settings
from .stores import DATABASE_VARIABLE

PREFIX = "TAVRENQUIL_STATS_"

# option name -> (environment variable, default, help)
OPTIONS = {
    "database": (DATABASE_VARIABLE, None, "postgresql://... or an SQLite file (sqlite:///PATH or PATH)"),
    "today": (PREFIX + "TODAY", None, "answer this date (YYYYMMDD) instead of today's, for tests"),
    "cors_origins": (PREFIX + "CORS_ORIGINS", "*", "origins a browser build may call from, comma-separated"),
    "client_header": (
        PREFIX + "CLIENT_HEADER",
        None,
        "behind a reverse proxy: the header holding the client's address (e.g. X-Forwarded-For)",
    ),
    "trusted_proxies": (
        PREFIX + "TRUSTED_PROXIES",
        "127.0.0.1,::1",
        "peers whose client header is believed, comma-separated",
    ),
    "rate_limit": (PREFIX + "RATE_LIMIT", "30", "requests a second one client address may make (0: no limit)"),
    "rate_burst": (PREFIX + "RATE_BURST", "300", "requests one client address may make at once"),
    "commit_ms": (PREFIX + "COMMIT_MS", "20", "least time between two group commits, in milliseconds"),
    "commit_rows": (PREFIX + "COMMIT_ROWS", "500", "rows that are committed at once without waiting"),
}


def defaults(environ=None):
    environ = os.environ if environ is None else environ
    return {name: environ.get(variable, default) for name, (variable, default, _) in OPTIONS.items()}


def to_environment(values):
    """The variables that give a gunicorn worker the same settings."""
    return {OPTIONS[name][0]: str(value) for name, value in values.items() if name in OPTIONS and value is not None}


def _list(text):
    return tuple(part.strip() for part in (text or "").split(",") if part.strip())


def check(values):
    """Reads and checks the values; raises ValueError with a reason."""
    today = values.get("today")
    if today and (len(today) != 8 or not today.isdigit()):
        raise ValueError("the date takes YYYYMMDD")
    try:
        rate = float(values["rate_limit"])
        burst = float(values["rate_burst"])
        commit_ms = float(values["commit_ms"])
        commit_rows = int(values["commit_rows"])
    except (TypeError, ValueError):
        raise ValueError("rate limit, burst and commit settings take numbers") from None
    if rate < 0 or burst < 1 or commit_ms < 0 or commit_rows < 1:
        raise ValueError("rate limit, burst and commit settings must be positive")
    settings = Settings(
        today=today or None,
        cors_origins=_list(values["cors_origins"]) or ("*",),
        client_header=values.get("client_header") or None,
        trusted_proxies=_list(values["trusted_proxies"]),
        rate_limit=rate,
        rate_burst=burst,
    )
    return settings, commit_ms / 1000.0, commit_rows
