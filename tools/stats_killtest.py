#!/usr/bin/python3
"""Kill test of the statistics server under load (127.0.0.1 only).

gunicorn's workers on a throwaway PostgreSQL cluster take the simulated
players' load; meanwhile, every --every seconds, either a worker is killed
with SIGKILL (gunicorn starts another) or the server's database
connections are cut (pg_terminate_backend). Afterwards every request that
was answered must have its row in the database, and no row may be there
twice. Requests cut off without an answer are nobody's to send again: the
game's client never retries.

  /usr/bin/python3 tools/stats_killtest.py                 # 20 s, a blow every 1.5 s
  /usr/bin/python3 tools/stats_killtest.py --seconds 60 --every 0.5

Exit status 0 when nothing answered was lost.
"""

import argparse
import json
import os
import random
import signal
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from statsserver import loadgen, stores  # noqa: E402
from statsserver.scratch_pg import ScratchPostgres, free_port  # noqa: E402
from stats_load import children_of, start_server, stop_server  # noqa: E402


def cut_connections(address):
    admin = stores.open_store(address)
    try:
        rows = admin.query(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ? AND pid <> pg_backend_pid()",
            (stores.PostgresStore.APPLICATION_NAME,),
        )
        return len(rows)
    finally:
        admin.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=float, default=20, help="length of the load (at most 120)")
    parser.add_argument("--every", type=float, default=1.5, help="seconds between two blows")
    parser.add_argument("--players", type=int, default=1500)
    parser.add_argument("--rate", type=float, default=1500)
    parser.add_argument("--workers", type=int, default=8)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    args.seconds = min(args.seconds, 120)
    rng = random.Random(args.seed)
    blows = {"workers killed": 0, "connection cuts": 0, "connections cut": 0}
    with ScratchPostgres(durable=True) as cluster:
        address = cluster.address()
        port = free_port()
        server = start_server(address, port, args.workers, 16)
        results = {}
        load = threading.Thread(
            target=lambda: results.update(tally=loadgen.run(port, args.players, args.rate, args.seconds, 4, False, args.seed))
        )
        load.start()
        try:
            deadline = time.monotonic() + args.seconds - 1
            while time.monotonic() < deadline and load.is_alive():
                time.sleep(args.every)
                if rng.random() < 0.5:
                    pids = children_of(server.pid)
                    if pids:
                        os.kill(rng.choice(pids), signal.SIGKILL)
                        blows["workers killed"] += 1
                else:
                    blows["connections cut"] += cut_connections(address)
                    blows["connection cuts"] += 1
        finally:
            load.join(args.seconds + 180)
            errors = stop_server(server)
        tally = results["tally"]
        store = stores.open_store(address)
        try:
            stored = loadgen.check_stored(store, tally)
        finally:
            store.close()
    figures = loadgen.summary(tally)
    figures.update(stored)
    figures.update(blows)
    figures["stored, never answered"] = stored["stored rows"] - stored["answered rows"]
    print(json.dumps(figures))
    if errors.strip() and (stored["lost"] or stored["doubled"]):
        print(errors.strip()[-2000:], file=sys.stderr)
    verdict = stored["lost"] == 0 and stored["doubled"] == 0 and tally.statuses.get(200, 0) > 0
    print(
        f"kill test: {blows['workers killed']} workers killed, {blows['connection cuts']} connection cuts; "
        f"{figures['ok']} answered ok, {figures['no answer']} without answer, "
        f"{sum(c for s, c in figures['statuses'].items() if s != 200)} errors; "
        f"{stored['lost']} answered rows lost, {stored['doubled']} doubled: {'OK' if verdict else 'FAILED'}"
    )
    return 0 if verdict else 1


if __name__ == "__main__":
    sys.exit(main())
