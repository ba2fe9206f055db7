#!/usr/bin/env python3
"""The statistics server for the game's usage statistics client.

It speaks the client's protocol over HTTP GET and keeps what it is told in
an SQLite file (for development, on Python's standard library alone) or in
PostgreSQL (under gunicorn, for a maker's players):

  /init      -> a new session key (6 characters) and the server's date
                (YYYYMMDD, UTC), 14 characters in all
  /start     ?sk&gn&ft&sn&snd        -> "ok" for a known key
  /event     ?sk&n&p1&pv1&p2&pv2...  -> "ok" for a known key
  /playing   ?sk                     -> "ok" for a known key

Anything else, or an unknown key, gets an HTTP error, which the client takes
as the end of its statistics for that run. The server itself lives in
tools/statsserver/; `--help` lists the ways to run it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from statsserver.cli import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
