#!/usr/bin/python3
"""The statistics server's tests on both stores: SQLite, and PostgreSQL in a
throwaway cluster of its own (initdb into a temporary folder, a free
loopback port, stopped and removed at the end).

  /usr/bin/python3 tools/stats_server_check.py        # what CI runs
  /usr/bin/python3 tools/stats_server_check.py -k Gunicorn

Debian's python3 is named because psycopg2 (python3-psycopg2) is installed
for it. The last line says how many tests ran and whether all passed; a
PostgreSQL case that was skipped counts as a failure here.
"""

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from statsserver.scratch_pg import ScratchPostgres  # noqa: E402


def main():
    patterns = sys.argv[2:] if sys.argv[1:2] == ["-k"] else []
    with ScratchPostgres(durable=False) as cluster:
        os.environ["TAVRENQUIL_TEST_POSTGRES"] = cluster.address()
        loader = unittest.TestLoader()
        if patterns:
            loader.testNamePatterns = [f"*{p}*" for p in patterns]
        suite = loader.discover(os.path.join(ROOT, "tests", "StatsServer"), top_level_dir=os.path.join(ROOT, "tests", "StatsServer"))
        result = unittest.TextTestRunner(verbosity=1).run(suite)
    failed = len(result.failures) + len(result.errors)
    skipped = len(result.skipped)
    ok = result.wasSuccessful() and skipped == 0
    print(
        f"stats server tests: {result.testsRun} run, {failed} failed, {skipped} skipped: {'OK' if ok else 'FAILED'}"
    )
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
