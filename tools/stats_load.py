#!/usr/bin/python3
"""Load test of the statistics server on this machine (127.0.0.1 only).

Many simulated players (tools/statsserver/loadgen.py) replay the client's
mix of init, start, event and playing requests, each from an address of its
own given to the server in X-Forwarded-For (so the per-address rate limit
sees players, as behind a reverse proxy). It runs against gunicorn on a
throwaway PostgreSQL cluster, then against the development server on
SQLite, for a bounded time each, and prints per server: requests a second
held, latency percentiles, the answers' statuses, and the rows stored
against the requests answered.

  /usr/bin/python3 tools/stats_load.py                      # both, 20 s each
  /usr/bin/python3 tools/stats_load.py --server gunicorn --rate 4000 --players 4000
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from statsserver import loadgen, stores  # noqa: E402
from statsserver.scratch_pg import ScratchPostgres, free_port, wait_for_port  # noqa: E402

SCRIPT = os.path.join(ROOT, "tools", "stats_server.py")


def start_server(database, port, workers, threads, extra=()):
    command = [sys.executable, SCRIPT, "--database", database, "--port", str(port), "--quiet",
               "--client-header", "X-Forwarded-For"] + list(extra)
    if workers:
        command += ["--workers", str(workers), "--threads", str(threads)]
    server = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if not wait_for_port(port, 30):
        server.kill()
        raise RuntimeError("the server did not start: " + server.stderr.read())
    # gunicorn listens before its workers are up: let them all come.
    deadline = time.monotonic() + 30
    while workers and len(children_of(server.pid)) < workers and time.monotonic() < deadline:
        time.sleep(0.1)
    time.sleep(1.0)
    return server


def children_of(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(child) for child in f.read().split()]
    except OSError:
        return []


def stop_server(server):
    server.send_signal(signal.SIGTERM)
    try:
        server.wait(60)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()
    errors = server.stderr.read()
    server.stderr.close()
    return errors


def measure(name, database, args):
    port = free_port()
    server = start_server(database, port, args.workers if name == "gunicorn" else 0, args.threads)
    try:
        tally = loadgen.run(port, args.players, args.rate, args.seconds, args.processes, args.keep_alive, args.seed)
    finally:
        errors = stop_server(server)
    store = stores.open_store(database)
    try:
        stored = loadgen.check_stored(store, tally)
    finally:
        store.close()
    figures = loadgen.summary(tally, args.warmup)
    figures.update(stored)
    figures["server"] = name
    figures["p99 per second"] = loadgen.seconds_p99(tally)
    figures["load average"] = os.getloadavg()[0]
    if errors.strip():
        figures["server log"] = errors.strip().splitlines()[-3:]
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--server", choices=("gunicorn", "dev", "both"), default="both")
    parser.add_argument("--players", type=int, default=2400, help="simulated players (default 2400)")
    parser.add_argument("--rate", type=float, default=2400, help="requests a second asked of all players together")
    parser.add_argument("--seconds", type=float, default=20, help="length of each run (at most 120)")
    parser.add_argument("--workers", type=int, default=12, help="gunicorn workers")
    parser.add_argument("--threads", type=int, default=16, help="threads per gunicorn worker")
    parser.add_argument("--processes", type=int, default=4, help="processes that simulate the players")
    parser.add_argument("--keep-alive", action="store_true", help="players keep their connection open")
    parser.add_argument("--warmup", type=float, default=2, help="first seconds left out of rate and latency")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    args.seconds = min(args.seconds, 120)
    results = []
    if args.server in ("gunicorn", "both"):
        with ScratchPostgres(durable=True) as cluster:
            results.append(measure("gunicorn", cluster.address(), args))
    if args.server in ("dev", "both"):
        with tempfile.TemporaryDirectory() as folder:
            results.append(measure("dev", os.path.join(folder, "stats.sqlite"), args))
    for figures in results:
        print(json.dumps(figures))
    print(f"{'server':>9} {'req/s':>7} {'p50 ms':>7} {'p99 ms':>7} {'answered':>9} {'no answer':>9} {'rows ok':>8} {'stored':>8} {'lost':>5}")
    for f in results:
        print(f"{f['server']:>9} {f['requests/s']:>7} {f['p50 ms']:>7} {f['p99 ms']:>7} {f['answered']:>9} "
              f"{f['no answer']:>9} {f['answered rows']:>8} {f['stored rows']:>8} {f['lost']:>5}")
    return 0 if all(f["lost"] == 0 and f["doubled"] == 0 for f in results) else 1


if __name__ == "__main__":
    sys.exit(main())
