"""Simulated players for the load and kill tests.

Each player behaves as the game's client does: one request at a time, init
then start, then events and "playing" pings of a few levels, then a new
session; between two requests it thinks for a random while, so that many
players together make the asked rate. Every answer is noted, and at the
end what each answered request should have stored is compared with what
the database holds.
"""

import asyncio
import json
import multiprocessing
import random
import time
import urllib.parse

PACKS = ["normal1", "normal2", "plus1", "pro1", "daily5", "daily6"]


def _encode(pairs):
    return urllib.parse.urlencode(pairs, quote_via=urllib.parse.quote)


class Tally:
    """What one generator process saw."""

    def __init__(self):
        self.latencies = []  # seconds, of every answered request
        self.began = []  # when each of them was sent (perf_counter)
        self.statuses = {}
        self.failures = 0  # no answer at all (connection refused or cut)
        self.sent = 0
        # What answered requests stored, as keys of the rows to look for.
        self.sessions = set()  # init answered
        self.started = set()  # start answered
        self.events = {}  # (key, name, params json) -> answered count
        self.pings = {}  # key -> answered count
        self.events_sent = {}
        self.pings_sent = {}
        self.first = None
        self.last = None

    def merge(self, other):
        self.latencies += other.latencies
        self.began += other.began
        for status, count in other.statuses.items():
            self.statuses[status] = self.statuses.get(status, 0) + count
        self.failures += other.failures
        self.sent += other.sent
        self.sessions |= other.sessions
        self.started |= other.started
        for mine, theirs in ((self.events, other.events), (self.pings, other.pings),
                             (self.events_sent, other.events_sent), (self.pings_sent, other.pings_sent)):
            for key, count in theirs.items():
                mine[key] = mine.get(key, 0) + count
        self.first = min(filter(None, (self.first, other.first)), default=None)
        self.last = max(filter(None, (self.last, other.last)), default=None)


async def _request(port, path, address, keep):
    """One GET; returns (status, body) or None without an answer. `keep` is
    a one-element list holding an open connection to reuse, or None. A
    reused connection that the server had just closed is replaced once, as
    HTTP clients do (the request never reached the server)."""
    reused = keep is not None and keep[0] is not None
    answer = await _request_once(port, path, address, keep)
    if answer == "closed" and reused:
        answer = await _request_once(port, path, address, keep)
    return None if answer == "closed" else answer


async def _request_once(port, path, address, keep):
    headers = f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: {address}\r\n"
    try:
        if keep is not None and keep[0] is not None:
            reader, writer = keep[0]
        else:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
        writer.write((headers + ("\r\n" if keep is not None else "Connection: close\r\n\r\n")).encode())
        try:
            head = await reader.readuntil(b"\r\n\r\n")
        except asyncio.IncompleteReadError as error:
            if error.partial:
                raise
            writer.close()
            if keep is not None:
                keep[0] = None
            return "closed"  # not a byte of an answer: the connection was gone
        lines = head.decode("latin-1").split("\r\n")
        status = int(lines[0].split()[1])
        length = 0
        close = keep is None
        for line in lines[1:]:
            name, _, value = line.partition(":")
            if name.lower() == "content-length":
                length = int(value)
            elif name.lower() == "connection" and value.strip().lower() == "close":
                close = True
        body = (await reader.readexactly(length)).decode("utf-8") if length else ""
        if close:
            writer.close()
            if keep is not None:
                keep[0] = None
        elif keep is not None:
            keep[0] = (reader, writer)
        return status, body
    except ConnectionResetError:
        if keep is not None:
            keep[0] = None
        return "closed"
    except (OSError, asyncio.IncompleteReadError, asyncio.LimitOverrunError, ValueError, IndexError):
        if keep is not None:
            keep[0] = None
        return None


async def _player(number, port, deadline, gap, tally, rng, keep_alive):
    address = f"10.{number // 65536 % 256}.{number // 256 % 256}.{number % 256}"
    keep = [None] if keep_alive else None
    session_number = 0
    await asyncio.sleep(rng.random() * gap)

    async def send(path):
        tally.sent += 1
        began = time.perf_counter()
        answer = await _request(port, path, address, keep)
        ended = time.perf_counter()
        if answer is None:
            tally.failures += 1
            return None
        tally.latencies.append(ended - began)
        tally.began.append(began)
        tally.statuses[answer[0]] = tally.statuses.get(answer[0], 0) + 1
        tally.first = tally.first or began
        tally.last = ended
        return answer

    async def think():
        await asyncio.sleep(min(rng.expovariate(1.0 / gap), 5 * gap))
        return time.perf_counter() < deadline

    while time.perf_counter() < deadline:
        answer = await send("/init")
        if not answer or answer[0] != 200 or len(answer[1]) != 14:
            if not await think():
                break
            continue
        key, day = answer[1][:6], answer[1][6:]
        tally.sessions.add(key)
        session_number += 1
        if not await think():
            break
        start = [("sk", key), ("gn", "tavrenquilandroid"), ("ft", day), ("sn", session_number), ("snd", session_number)]
        answer = await send("/start?" + _encode(start))
        if not answer or answer != (200, "ok"):
            continue  # the game's client would stop here for the run: a new player
        tally.started.add(key)
        for kind, pairs in _session_script(rng):
            if not await think():
                break
            if kind == "ping":
                tally.pings_sent[key] = tally.pings_sent.get(key, 0) + 1
                answer = await send(f"/playing?sk={key}")
                if answer == (200, "ok"):
                    tally.pings[key] = tally.pings.get(key, 0) + 1
                else:
                    break  # the client switches off for the run; a new run starts over
            else:
                name, params = pairs
                query = [("sk", key), ("n", name)]
                for index, (p, v) in enumerate(params, 1):
                    query += [(f"p{index}", p), (f"pv{index}", v)]
                row = (key, name, json.dumps([[p, v] for p, v in params]))
                tally.events_sent[row] = tally.events_sent.get(row, 0) + 1
                answer = await send("/event?" + _encode(query))
                if answer == (200, "ok"):
                    tally.events[row] = tally.events.get(row, 0) + 1
                else:
                    break
    if keep and keep[0]:
        keep[0][1].close()


def _session_script(rng):
    """The events and pings of one session, as the game would send them."""
    yield "event", ("start", [("version", "1.4.0")])
    for _ in range(rng.randint(1, 4)):
        pack = rng.choice(PACKS)
        level = f"{pack}_{rng.randint(1, 60)}"
        yield "event", ("started", [("level", level)])
        if rng.random() < 0.15:
            yield "event", ("help_show", [])
            yield "event", ("help_show", [])
        for _ in range(rng.randint(1, 4)):
            yield "ping", None
        tries = rng.randint(1, 6)
        won = rng.random() < 0.8
        yield "event", ("finished" if won else "lost", [("level", level), ("tries", str(tries))])
        yield "event", ("stats", [("level", pack), ("finished", f"{rng.randint(1, 60)} / 60"), ("counts", "0, 1, 3, 2, 0")])
        if won and rng.random() < 0.1:
            yield "event", ("share", [])
    if rng.random() < 0.5:
        yield "event", ("daily_playing", [("day", str(rng.randint(1, 300)))])


def _run_process(first, count, port, seconds, rate, keep_alive, seed, out):
    rng = random.Random(seed)
    tally = Tally()
    gap = count / rate  # mean think time that gives this process its share

    async def main():
        deadline = time.perf_counter() + seconds
        await asyncio.gather(*(_player(first + n, port, deadline, gap, tally, rng, keep_alive) for n in range(count)))

    asyncio.run(main())
    out.put(tally)


def run(port, players, rate, seconds, processes=4, keep_alive=False, seed=1):
    """Runs the players for `seconds` (bounded), returns the merged Tally."""
    context = multiprocessing.get_context("fork")
    out = context.Queue()
    share = players // processes
    workers = [
        context.Process(
            target=_run_process,
            args=(n * share, share, port, seconds, rate / processes, keep_alive, seed * 1000 + n, out),
        )
        for n in range(processes)
    ]
    for worker in workers:
        worker.start()
    total = Tally()
    for _ in workers:
        total.merge(out.get(timeout=seconds + 120))
    for worker in workers:
        worker.join(30)
    return total


def check_stored(store, tally):
    """Compares the database with the answers: returns a dict of figures,
    'lost' being answered requests whose row is missing."""
    sessions = {}
    for key, started in store.query("SELECT key, started_utc FROM sessions"):
        sessions[key] = started is not None
    events = {}
    for key, name, params in store.query("SELECT key, name, params FROM events"):
        events[(key, name, params)] = events.get((key, name, params), 0) + 1
    pings = {}
    for key, count in store.query("SELECT key, COUNT(*) FROM pings GROUP BY key"):
        pings[key] = int(count)
    lost = 0
    lost += sum(1 for key in tally.sessions if key not in sessions)
    lost += sum(1 for key in tally.started if not sessions.get(key))
    lost += sum(max(0, count - events.get(row, 0)) for row, count in tally.events.items())
    lost += sum(max(0, count - pings.get(key, 0)) for key, count in tally.pings.items())
    # More rows than requests sent would be a row written twice.
    doubled = sum(max(0, count - tally.events_sent.get(row, 0)) for row, count in events.items())
    doubled += sum(max(0, count - tally.pings_sent.get(key, 0)) for key, count in pings.items())
    answered_rows = len(tally.sessions) + len(tally.started) + sum(tally.events.values()) + sum(tally.pings.values())
    stored_rows = len(sessions) + sum(sessions.values()) + sum(events.values()) + sum(pings.values())
    return {"answered rows": answered_rows, "stored rows": stored_rows, "lost": lost, "doubled": doubled}


def seconds_p99(tally):
    """The 99th percentile of each second of the run, in ms: where a tail
    comes from (a stall of the machine, or of the server)."""
    if not tally.began:
        return []
    start = min(tally.began)
    buckets = {}
    for began, latency in zip(tally.began, tally.latencies):
        buckets.setdefault(int(began - start), []).append(latency)
    return [round(sorted(v)[int(0.99 * len(v))] * 1000) for _, v in sorted(buckets.items())]


def summary(tally, warmup=0.0):
    """Rate and latency of the requests sent after the first `warmup`
    seconds (the rows of all of them are checked all the same)."""
    start = min(tally.began) if tally.began else 0
    latencies = sorted(l for b, l in zip(tally.began, tally.latencies) if b - start >= warmup)

    def percentile(p):
        return latencies[min(len(latencies) - 1, int(p * len(latencies)))] * 1000 if latencies else float("nan")

    span = (tally.last - tally.first - warmup) if tally.first and tally.last else 0
    answered_ok = tally.statuses.get(200, 0)
    return {
        "sent": tally.sent,
        "answered": len(tally.latencies),
        "measured": len(latencies),
        "ok": answered_ok,
        "statuses": dict(sorted(tally.statuses.items())),
        "no answer": tally.failures,
        "seconds": round(span, 1),
        "requests/s": round(len(latencies) / span) if span > 0 else 0,
        "p50 ms": round(percentile(0.50), 1),
        "p99 ms": round(percentile(0.99), 1),
        "max ms": round(latencies[-1] * 1000, 1) if latencies else None,
    }
