"""Group commit: the rows of concurrent requests share one transaction.

Request threads hand their row to `submit` and wait. One writer thread takes
what is waiting and commits it together: no sooner than `interval` after the
previous transaction began, unless `max_rows` are waiting, so a burst costs
one commit per interval rather than one per request, and a lone request
after a quiet spell is written at once. A request's answer is given only
from the outcome of the transaction that held its row.
"""

import logging
import threading
import time

from .stores import ConnectionLost, RowRefused, StoreError

log = logging.getLogger("statsserver")

# Outcomes of a submitted row.
STORED = "stored"  # committed, and it took effect
NO_EFFECT = "no-effect"  # committed, but the session is unknown or the key taken
FAILED = "failed"  # not stored (or not known to be): answer with an error


class _Item:
    __slots__ = ("op", "done", "outcome")

    def __init__(self, op):
        self.op = op
        self.done = threading.Event()
        self.outcome = FAILED


class GroupCommitter:
    def __init__(self, open_store, interval=0.020, max_rows=500, reconnect_seconds=3.0):
        """`open_store` makes a store (and is called again after the database
        went away); the first one is made here, so a bad address fails now."""
        self._open_store = open_store
        self._store = open_store()
        self.interval = interval
        self.max_rows = max_rows
        self.reconnect_seconds = reconnect_seconds
        self._waiting = []
        self._cond = threading.Condition()
        self._closing = False
        self._last_start = 0.0
        self.commits = 0
        self.rows = 0
        self._thread = threading.Thread(target=self._run, name="group-committer", daemon=True)
        self._thread.start()

    def submit(self, op, timeout=15.0):
        """Stores one row; returns STORED, NO_EFFECT or FAILED once known."""
        item = _Item(op)
        with self._cond:
            if self._closing:
                return FAILED
            self._waiting.append(item)
            # The writer wants waking only to start a batch or to cut one
            # short; otherwise it wakes by itself when the interval is up.
            if len(self._waiting) == 1 or len(self._waiting) >= self.max_rows:
                self._cond.notify()
        if not item.done.wait(timeout):
            return FAILED  # it may still be stored, but this answer says nothing
        return item.outcome

    def close(self):
        """Commits what is waiting, then stops the writer."""
        with self._cond:
            self._closing = True
            self._cond.notify()
        self._thread.join()
        if self._store is not None:
            self._store.close()

    def _run(self):
        while True:
            with self._cond:
                while not self._waiting and not self._closing:
                    self._cond.wait()
                if not self._waiting:
                    return
                while len(self._waiting) < self.max_rows and not self._closing:
                    remaining = self._last_start + self.interval - time.monotonic()
                    if remaining <= 0:
                        break
                    self._cond.wait(remaining)
                batch = self._waiting[: self.max_rows]
                del self._waiting[: self.max_rows]
            self._last_start = time.monotonic()
            self._write(batch)

    def _write(self, batch):
        try:
            self._settle(batch, self._commit_with_one_retry([item.op for item in batch]))
        except RowRefused as error:
            # One row the database will not take must not cost the others
            # theirs: each goes again in a transaction of its own.
            log.warning("a batch was refused (%s); writing its rows one by one", error)
            for item in batch:
                try:
                    self._settle([item], self._commit_with_one_retry([item.op]))
                except StoreError as single:
                    log.warning("a row was not stored: %s", single)
                    self._settle([item], None)
        except StoreError as error:
            log.error("a batch of %d rows was not stored: %s", len(batch), error)
            self._settle(batch, None)
        except Exception:  # never let the writer die with requests waiting on it
            log.exception("a batch of %d rows was not stored", len(batch))
            self._settle(batch, None)

    def _commit_with_one_retry(self, ops):
        """Writes the operations; a connection that broke before the commit
        was sent loses nothing, so the batch goes once more on a new one. One
        that broke during the commit may have kept it: not written twice."""
        for attempt in (1, 2):
            if self._store is None:
                self._reconnect()
            try:
                results = self._store.write_batch(ops)
                self.commits += 1
                self.rows += len(ops)
                return results
            except ConnectionLost as error:
                self._drop_store()
                if error.committed is None or attempt == 2:
                    raise
                log.warning("the database connection broke (%s); writing the batch again", error)

    def _reconnect(self):
        deadline = time.monotonic() + self.reconnect_seconds
        while True:
            try:
                self._store = self._open_store()
                return
            except StoreError:
                if time.monotonic() >= deadline:
                    raise
                time.sleep(0.1)

    def _drop_store(self):
        if self._store is not None:
            self._store.close()
        self._store = None

    @staticmethod
    def _settle(batch, results):
        for index, item in enumerate(batch):
            if results is None:
                item.outcome = FAILED
            else:
                item.outcome = STORED if results[index] else NO_EFFECT
            item.done.set()
