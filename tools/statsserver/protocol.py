"""The client's requests, read and checked before anything is stored.

Each action takes exactly its own query parameters; anything else (a
missing, repeated or unknown name, a number that is not one, a value too
long or holding a NUL) is refused with the reason, and the request never
reaches the database.
"""

import string
import urllib.parse

KEY_ALPHABET = string.ascii_lowercase + string.digits
KEY_LENGTH = 6
MAX_QUERY_BYTES = 2048
MAX_EVENT_PARAMS = 16
MAX_NAME = 64
MAX_VALUE = 512
MAX_INT = 2**31 - 1
ACTIONS = ("init", "start", "event", "playing")


class Refused(Exception):
    """A request the server will not take: an HTTP status and a short reason."""

    def __init__(self, status, reason):
        super().__init__(reason)
        self.status = status
        self.reason = reason


def action_of(path):
    """The action is the last part of the path, so the server can sit under a
    prefix of the maker's address."""
    return path.rstrip("/").rsplit("/", 1)[-1]


def parse_query(query):
    """The query as an ordered list of (name, value)."""
    if len(query.encode("utf-8", "surrogateescape")) > MAX_QUERY_BYTES:
        raise Refused(414, "query too long")
    try:
        pairs = urllib.parse.parse_qsl(
            query, keep_blank_values=True, errors="strict", max_num_fields=2 + 2 * MAX_EVENT_PARAMS + 4
        )
    except ValueError:  # also a byte sequence that is not UTF-8
        raise Refused(400, "malformed query") from None
    names = set()
    for name, value in pairs:
        if name in names:
            raise Refused(400, f"repeated parameter {name}")
        names.add(name)
        if "\x00" in name or "\x00" in value:
            raise Refused(400, "NUL in a parameter")
    return pairs


def _text(values, name, limit, empty=False):
    if name not in values:
        raise Refused(400, f"missing parameter {name}")
    value = values[name]
    if len(value) > limit:
        raise Refused(400, f"parameter {name} too long")
    if not value and not empty:
        raise Refused(400, f"empty parameter {name}")
    return value


def _number(values, name):
    text = _text(values, name, 10)
    if not (text.isascii() and text.isdigit()) or int(text) > MAX_INT:
        raise Refused(400, f"parameter {name} is not a number")
    return int(text)


def session_key(values):
    key = _text(values, "sk", KEY_LENGTH * 4)
    if len(key) != KEY_LENGTH or any(c not in KEY_ALPHABET for c in key):
        raise Refused(403, "unknown session")
    return key


def _only(pairs, allowed):
    for name, _ in pairs:
        if name not in allowed:
            raise Refused(400, f"unknown parameter {name}")


def read_request(action, pairs):
    """The operation asked for, without its times: ("init",),
    ("start", key, game, first, number, today), ("event", key, name,
    [[name, value], ...]) or ("ping", key)."""
    values = dict(pairs)
    if action == "init":
        _only(pairs, ())
        return ("init",)
    if action == "start":
        _only(pairs, ("sk", "gn", "ft", "sn", "snd"))
        return (
            "start",
            session_key(values),
            _text(values, "gn", MAX_NAME),
            _text(values, "ft", MAX_NAME, empty=True),
            _number(values, "sn"),
            _number(values, "snd"),
        )
    if action == "event":
        key = session_key(values)
        name = _text(values, "n", MAX_NAME)
        params = []
        number = 1
        while f"p{number}" in values:
            if number > MAX_EVENT_PARAMS:
                raise Refused(400, "too many event parameters")
            if f"pv{number}" not in values:
                raise Refused(400, f"missing parameter pv{number}")
            params.append([_text(values, f"p{number}", MAX_NAME), _text(values, f"pv{number}", MAX_VALUE, True)])
            number += 1
        # Whatever is left over (a pv without its p, a gap in the numbers,
        # a name of no action) is not part of the protocol.
        _only(pairs, {"sk", "n"} | {f"{p}{i}" for i in range(1, number) for p in ("p", "pv")})
        return ("event", key, name, params)
    if action == "playing":
        _only(pairs, ("sk",))
        return ("ping", session_key(values))
    raise Refused(404, "unknown action")
