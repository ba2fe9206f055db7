"""The WSGI application: the client's four actions over a group committer."""

import datetime
import logging
import secrets
import threading
import time

from . import protocol
from .committer import FAILED, NO_EFFECT, STORED

log = logging.getLogger("statsserver")


def utc_now():
    return datetime.datetime.now(datetime.timezone.utc)


class RateLimiter:
    """A token bucket per client address, in this process: `rate` requests a
    second on average, up to `burst` at once. Players behind one address
    (a school, a mobile carrier) share a bucket, so the default is generous;
    it is there to stop one address from flooding the database."""

    MAX_ADDRESSES = 100_000

    def __init__(self, rate, burst):
        self.rate = rate
        self.burst = burst
        self._buckets = {}
        self._lock = threading.Lock()

    def allow(self, address, now=None):
        if self.rate <= 0:
            return True
        now = time.monotonic() if now is None else now
        with self._lock:
            tokens, last = self._buckets.get(address, (self.burst, now))
            tokens = min(self.burst, tokens + (now - last) * self.rate)
            allowed = tokens >= 1
            if allowed:
                tokens -= 1
            if len(self._buckets) >= self.MAX_ADDRESSES and address not in self._buckets:
                self._forget_full(now)
            self._buckets[address] = (tokens, now)
            return allowed

    def _forget_full(self, now):
        # A bucket that has filled up again says nothing a new one would not.
        full = [a for a, (t, last) in self._buckets.items() if t + (now - last) * self.rate >= self.burst]
        for address in full:
            del self._buckets[address]
        if len(self._buckets) >= self.MAX_ADDRESSES:
            self._buckets.clear()


class Settings:
    def __init__(
        self,
        today=None,
        cors_origins=("*",),
        client_header=None,
        trusted_proxies=("127.0.0.1", "::1"),
        rate_limit=30.0,
        rate_burst=300,
        answer_timeout=15.0,
    ):
        self.today = today
        self.cors_origins = tuple(cors_origins)
        # "X-Forwarded-For" -> the WSGI environ's "HTTP_X_FORWARDED_FOR".
        self.client_header = client_header
        self.client_environ = "HTTP_" + client_header.upper().replace("-", "_") if client_header else None
        self.trusted_proxies = frozenset(trusted_proxies)
        self.rate_limit = rate_limit
        self.rate_burst = rate_burst
        self.answer_timeout = answer_timeout


STATUS_TEXT = {
    200: "200 OK",
    204: "204 No Content",
    400: "400 Bad Request",
    403: "403 Forbidden",
    404: "404 Not Found",
    405: "405 Method Not Allowed",
    414: "414 URI Too Long",
    429: "429 Too Many Requests",
    500: "500 Internal Server Error",
    503: "503 Service Unavailable",
}


class StatsApp:
    def __init__(self, committer, settings=None):
        self.committer = committer
        self.settings = settings or Settings()
        self.limiter = RateLimiter(self.settings.rate_limit, self.settings.rate_burst)

    def today(self):
        return self.settings.today or utc_now().strftime("%Y%m%d")

    def client_address(self, environ):
        """The peer's address, or, from a trusted proxy and only when a header
        is configured, the last address that proxy put in the header (the
        ones before it came from the client and prove nothing)."""
        peer = environ.get("REMOTE_ADDR", "")
        if self.settings.client_environ and peer in self.settings.trusted_proxies:
            forwarded = environ.get(self.settings.client_environ, "")
            hops = [hop.strip() for hop in forwarded.split(",") if hop.strip()]
            if hops:
                return hops[-1]
        return peer

    def __call__(self, environ, start_response):
        try:
            status, body, extra = self.answer(environ)
        except Exception:  # the client gets a status, the log gets the trace
            log.exception("request failed")
            status, body, extra = 500, "server error", []
        return self._respond(environ, start_response, status, body, extra)

    def answer(self, environ):
        method = environ.get("REQUEST_METHOD", "GET")
        if method == "OPTIONS":
            return self._preflight(environ)
        if method != "GET":
            return 405, "method not allowed", [("Allow", "GET, OPTIONS")]
        if not self.limiter.allow(self.client_address(environ)):
            return 429, "too many requests", [("Retry-After", "1")]
        action = protocol.action_of(environ.get("PATH_INFO", ""))
        try:
            if action not in protocol.ACTIONS:
                raise protocol.Refused(404, "unknown action")
            request = protocol.read_request(action, protocol.parse_query(environ.get("QUERY_STRING", "")))
        except protocol.Refused as refused:
            return refused.status, refused.reason, []
        if request[0] == "init":
            return self._init()
        outcome = self.committer.submit(request + (utc_now().isoformat(),), self.settings.answer_timeout)
        if outcome == STORED:
            return 200, "ok", []
        if outcome == NO_EFFECT:
            return 403, "unknown session", []
        return 503, "not stored", [("Retry-After", "5")]

    def _init(self):
        day = self.today()
        # A key already given out is refused by the database, not by a
        # look-up before the insert that another worker could race.
        for _ in range(8):
            key = "".join(protocol.KEY_ALPHABET[b % 36] for b in secrets.token_bytes(protocol.KEY_LENGTH * 2) if b < 252)
            key = key[: protocol.KEY_LENGTH]
            if len(key) < protocol.KEY_LENGTH:
                continue
            outcome = self.committer.submit(("init", key, day, utc_now().isoformat()), self.settings.answer_timeout)
            if outcome == STORED:
                return 200, key + day, []
            if outcome == FAILED:
                break
        return 503, "not stored", [("Retry-After", "5")]

    def _preflight(self, environ):
        extra = [
            ("Access-Control-Allow-Methods", "GET, OPTIONS"),
            ("Access-Control-Max-Age", "86400"),
        ]
        asked = environ.get("HTTP_ACCESS_CONTROL_REQUEST_HEADERS")
        if asked:
            # No credentials are ever taken, so any plain header may come.
            extra.append(("Access-Control-Allow-Headers", asked[:256]))
        return 204, "", extra

    def _cors(self, environ):
        origins = self.settings.cors_origins
        if "*" in origins:
            return [("Access-Control-Allow-Origin", "*")]
        origin = environ.get("HTTP_ORIGIN")
        headers = [("Vary", "Origin")]
        if origin in origins:
            headers.append(("Access-Control-Allow-Origin", origin))
        return headers

    def _respond(self, environ, start_response, status, body, extra):
        data = body.encode("utf-8")
        headers = [
            ("Content-Type", "text/plain; charset=utf-8"),
            ("Content-Length", str(len(data))),
            # A session key is for one client only: never kept by a cache.
            ("Cache-Control", "no-store"),
        ]
        headers += self._cors(environ) + extra
        start_response(STATUS_TEXT[status], headers)
        if environ.get("REQUEST_METHOD") == "HEAD":
            return [b""]
        return [data]
