"""gunicorn settings for the statistics server (`-c` this file).

Workers are threaded: a worker's concurrent requests are what its group
committer puts in one transaction, so a worker of one thread would commit
each row alone.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

worker_class = "gthread"
workers = int(os.environ.get("TAVRENQUIL_STATS_WORKERS", "4"))
threads = int(os.environ.get("TAVRENQUIL_STATS_THREADS", "32"))
# A request waits at most for its commit; the rest of the time is the
# committer's to write what it holds before the worker goes.
graceful_timeout = 20
keepalive = 5
# A burst of players connecting at once waits in the queue rather than
# having its connections dropped (and sent again a second later).
backlog = 4096
limit_request_line = 4094
# The client's address is taken from a header only when the server is told
# to (TAVRENQUIL_STATS_CLIENT_HEADER); gunicorn's own guess stays off.
forwarded_allow_ips = ""
accesslog = None


def on_starting(server):
    # Migrated once, by the master, before any worker opens a connection.
    from statsserver import wsgi

    try:
        before, after = wsgi.migrate()
    except Exception as error:  # a clear line, not a trace, for a bad address
        sys.stderr.write(f"statistics server: {error}\n")
        raise SystemExit(1)
    server.log.info("database schema at version %s (found at %s)", after, before)


def when_ready(server):
    for listener in server.LISTENERS:
        print(f"listening on {listener}", flush=True)


def post_worker_init(worker):
    # The connection and the committer are made before the first player
    # comes, not while it waits.
    from statsserver import wsgi

    wsgi.warm()


def worker_exit(server, worker):
    from statsserver import wsgi

    wsgi.shutdown()
