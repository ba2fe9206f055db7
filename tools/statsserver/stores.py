"""Where the server keeps what it is told: SQLite or PostgreSQL, same tables.

A store has one connection and is used by one thread at a time: the group
committer writes through it, and the command line's report and show read
through their own. Every value a client sent reaches SQL as a bound
parameter; statements are written once with "?" and given to PostgreSQL
with its own placeholder.
"""

import json
import os
import time

# Bumped by one for every change of the tables; each step below takes a
# database from the version before it to its own, and a database is only
# ever taken forward.
SCHEMA_VERSION = 2

DATABASE_VARIABLE = "TAVRENQUIL_STATS_DATABASE"


class StoreError(Exception):
    """A failure of the database that the caller can report but not mend."""


class ConnectionLost(StoreError):
    """The connection broke. `committed` is None when it broke while the
    commit itself was under way (the rows may or may not be stored), False
    when nothing of the transaction can have been kept."""

    def __init__(self, message, committed):
        super().__init__(message)
        self.committed = committed


class RowRefused(StoreError):
    """The database refused the content of a row (the connection is fine)."""


def level_and_pack(params):
    """The "level" parameter of an event, and the pack it belongs to: levels
    are named PACK_NUMBER, and the "stats" event names the pack alone."""
    for name, value in params:
        if name == "level":
            pack = value.rsplit("_", 1)[0] if "_" in value else value
            return value, pack
    return None, None


def _backfill_levels(store):
    rows = store.query("SELECT id, params FROM events WHERE level IS NULL")
    for event_id, params in rows:
        try:
            level, pack = level_and_pack(json.loads(params))
        except (ValueError, TypeError):
            continue
        if level is not None:
            store.execute("UPDATE events SET level = ?, pack = ? WHERE id = ?", (level, pack, event_id))


def _steps(serial):
    """The migration steps, in order: (version, statements or callables)."""
    return [
        (
            1,
            [
                "CREATE TABLE IF NOT EXISTS sessions ("
                " key TEXT PRIMARY KEY, day TEXT NOT NULL, created_utc TEXT NOT NULL, game TEXT,"
                " first_time TEXT, session_number INTEGER, session_number_today INTEGER,"
                " started_utc TEXT)",
                f"CREATE TABLE IF NOT EXISTS events ( id {serial},"
                " key TEXT NOT NULL REFERENCES sessions(key), name TEXT NOT NULL,"
                " params TEXT NOT NULL, received_utc TEXT NOT NULL)",
                f"CREATE TABLE IF NOT EXISTS pings ( id {serial},"
                " key TEXT NOT NULL REFERENCES sessions(key), received_utc TEXT NOT NULL)",
            ],
        ),
        (
            2,
            [
                # The report counts levels per pack in plain SQL that both
                # databases speak, so the level is kept beside its JSON.
                "ALTER TABLE events ADD COLUMN level TEXT",
                "ALTER TABLE events ADD COLUMN pack TEXT",
                _backfill_levels,
                "CREATE INDEX IF NOT EXISTS events_key ON events (key)",
                "CREATE INDEX IF NOT EXISTS events_name_pack ON events (name, pack)",
                "CREATE INDEX IF NOT EXISTS pings_key ON pings (key)",
                "CREATE INDEX IF NOT EXISTS sessions_day ON sessions (day)",
            ],
        ),
    ]


SESSION_INSERT = (
    "INSERT INTO sessions (key, day, created_utc) VALUES (?, ?, ?) ON CONFLICT (key) DO NOTHING"
)
SESSION_START = (
    "UPDATE sessions SET game = ?, first_time = ?, session_number = ?, session_number_today = ?,"
    " started_utc = ? WHERE key = ?"
)
# The session is checked in the same statement that stores the row, so an
# unknown key costs no second trip and never aborts the batch it is in.
EVENT_INSERT = (
    "INSERT INTO events (key, name, params, level, pack, received_utc)"
    " SELECT ?, ?, ?, ?, ?, ? WHERE EXISTS (SELECT 1 FROM sessions WHERE key = ?)"
)
PING_INSERT = (
    "INSERT INTO pings (key, received_utc) SELECT ?, ? WHERE EXISTS (SELECT 1 FROM sessions WHERE key = ?)"
)


def statement_of(op):
    """The statement and parameters that store one operation of the committer:
    ("init", key, day, time), ("start", key, game, first, number, today, time),
    ("event", key, name, params, time) or ("ping", key, time)."""
    kind = op[0]
    if kind == "init":
        _, key, day, now = op
        return SESSION_INSERT, (key, day, now)
    if kind == "start":
        _, key, game, first, number, today, now = op
        return SESSION_START, (game, first, number, today, now, key)
    if kind == "event":
        _, key, name, params, now = op
        level, pack = level_and_pack(params)
        return EVENT_INSERT, (key, name, json.dumps(params), level, pack, now, key)
    if kind == "ping":
        _, key, now = op
        return PING_INSERT, (key, now, key)
    raise ValueError(f"unknown operation {kind!r}")


class Store:
    dialect = None

    def write_batch(self, ops):
        """Stores the operations in one transaction and commits it. Returns,
        per operation, whether it took effect (False: unknown session, or a
        session key already given out)."""
        try:
            results = self._write_ops(ops)
        except Exception as error:  # sorted into lost connection / refused row
            self._rollback_quietly()
            raise self._classify(error, committed=False) from error
        try:
            self._commit()
        except Exception as error:
            self._rollback_quietly()
            raise self._classify(error, committed=None) from error
        return results

    def _write_ops(self, ops):
        """The batch's statements, one after another, in the open transaction."""
        results = []
        for op in ops:
            sql, params = statement_of(op)
            results.append(self._execute_count(sql, params) > 0)
        return results

    def migrate(self):
        """Creates the tables, or takes them forward to SCHEMA_VERSION."""
        with self._migration_lock():
            self.execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")
            rows = self.query("SELECT version FROM schema_version")
            if rows:
                version = rows[0][0]
            elif self._has_table("sessions"):
                version = 1  # made by the server before the version was kept
                self.execute("INSERT INTO schema_version (version) VALUES (?)", (0,))
            else:
                version = 0
                self.execute("INSERT INTO schema_version (version) VALUES (?)", (0,))
            if version > SCHEMA_VERSION:
                raise StoreError(
                    f"the database is at schema version {version}, newer than this server's "
                    f"{SCHEMA_VERSION}; run the newer server"
                )
            for step, actions in _steps(self._serial):
                if step <= version:
                    continue
                for action in actions:
                    if callable(action):
                        action(self)
                    else:
                        self.execute(action)
                self.execute("UPDATE schema_version SET version = ?", (step,))
            self._commit()
        return version

    def version(self):
        if not self._has_table("schema_version"):
            return 1 if self._has_table("sessions") else 0
        rows = self.query("SELECT version FROM schema_version")
        return rows[0][0] if rows else 0


class SqliteStore(Store):
    dialect = "sqlite"
    _serial = "INTEGER PRIMARY KEY AUTOINCREMENT"

    def __init__(self, path):
        import sqlite3

        self._sqlite3 = sqlite3
        self.path = path
        self._db = sqlite3.connect(path, timeout=10, isolation_level="DEFERRED", check_same_thread=False)
        # Readers (the report, --show) go on while the server writes.
        self._db.execute("PRAGMA journal_mode=WAL")

    def execute(self, sql, params=()):
        self._db.execute(sql, params)

    def _execute_count(self, sql, params):
        return self._db.execute(sql, params).rowcount

    def query(self, sql, params=()):
        return self._db.execute(sql, params).fetchall()

    def _commit(self):
        self._db.commit()

    def _rollback_quietly(self):
        try:
            self._db.rollback()
        except self._sqlite3.Error:
            pass

    def _classify(self, error, committed):
        if isinstance(error, (self._sqlite3.IntegrityError, self._sqlite3.DataError)):
            return RowRefused(str(error))
        if isinstance(error, self._sqlite3.Error):
            # A locked or broken file: nothing of the transaction stays.
            return ConnectionLost(str(error), committed if committed is None else False)
        return RowRefused(str(error))

    def _has_table(self, name):
        return bool(self.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", (name,)))

    def _migration_lock(self):
        store = self

        class Lock:
            def __enter__(self):
                store._db.execute("BEGIN IMMEDIATE")

            def __exit__(self, kind, value, trace):
                if kind is not None:
                    store._rollback_quietly()

        return Lock()

    def reconnect(self):
        self.close()
        self.__init__(self.path)

    def close(self):
        try:
            self._db.close()
        except self._sqlite3.Error:
            pass


class PostgresStore(Store):
    dialect = "postgresql"
    _serial = "BIGSERIAL PRIMARY KEY"
    APPLICATION_NAME = "tavrenquil-stats"

    def __init__(self, address):
        try:
            import psycopg2
        except ImportError as error:
            raise StoreError(
                "PostgreSQL needs psycopg2 (Debian's python3-psycopg2, under /usr/bin/python3)"
            ) from error
        self._pg = psycopg2
        self.address = address
        self._db = None
        self.connect()

    def connect(self):
        try:
            self._db = self._pg.connect(self.address, application_name=self.APPLICATION_NAME, connect_timeout=5)
            # Transactions are opened by the statements themselves ("BEGIN;
            # ..."), which spares the round trip psycopg2 would make for it.
            self._db.autocommit = True
        except self._pg.Error as error:
            raise ConnectionLost(f"cannot reach the database: {str(error).strip()}", False) from error

    @staticmethod
    def _sql(sql):
        return sql.replace("?", "%s")

    def _write_ops(self, ops):
        """The same outcome as one statement per row, in two round trips for
        the whole batch (the transaction's one statement, then its commit):
        each trip wakes the database's backend, and on a busy machine a
        wake-up is what a row would otherwise cost."""
        inits = {}
        for index, op in enumerate(ops):
            if op[0] == "init" and op[1] not in inits:
                inits[op[1]] = index  # a key twice in one batch: the first has it
        starts, events, pings = [], [], []
        for op in ops:
            if op[0] == "start":
                starts.append(op[1:])
            elif op[0] == "event":
                _, key, name, params, now = op
                events.append((key, name, json.dumps(params)) + level_and_pack(params) + (now,))
            elif op[0] == "ping":
                pings.append(op[1:])
            elif op[0] != "init":
                raise ValueError(f"unknown operation {op[0]!r}")
        keys = sorted({op[1] for op in ops if op[0] != "init"})
        with self._db.cursor() as cursor:

            def values(rows, template):
                # psycopg2 binds each value into the text itself (quoted and
                # escaped), as it does for every execute; one call for all.
                flat = [value for row in rows for value in row]
                return cursor.mogrify(",".join([template] * len(rows)), flat)

            parts, answers = [], []
            if inits:
                rows = [ops[index][1:] for index in inits.values()]
                parts.append(
                    b"new_sessions AS (INSERT INTO sessions (key, day, created_utc) VALUES "
                    + values(rows, "(%s, %s, %s)")
                    + b" ON CONFLICT (key) DO NOTHING RETURNING key)"
                )
                answers.append(b"SELECT 'new', key FROM new_sessions")
            if keys:
                parts.append(b"known AS (SELECT key FROM sessions WHERE key = ANY(" + cursor.mogrify("%s", (keys,)) + b"))")
                answers.append(b"SELECT 'known', key FROM known")
            if starts:
                parts.append(
                    b"started AS (UPDATE sessions AS s SET game = v.game, first_time = v.first_time,"
                    b" session_number = v.number, session_number_today = v.today, started_utc = v.now FROM (VALUES "
                    + values(starts, "(%s, %s, %s, %s::integer, %s::integer, %s)")
                    + b") AS v (key, game, first_time, number, today, now) WHERE s.key = v.key RETURNING 1)"
                )
            if events:
                parts.append(
                    b"stored_events AS (INSERT INTO events (key, name, params, level, pack, received_utc)"
                    b" SELECT v.key, v.name, v.params, v.level, v.pack, v.received FROM (VALUES "
                    + values(events, "(%s, %s, %s, %s::text, %s::text, %s)")
                    + b") AS v (key, name, params, level, pack, received) WHERE v.key IN (SELECT key FROM known)"
                    b" RETURNING 1)"
                )
            if pings:
                parts.append(
                    b"stored_pings AS (INSERT INTO pings (key, received_utc) SELECT v.key, v.received FROM (VALUES "
                    + values(pings, "(%s, %s)")
                    + b") AS v (key, received) WHERE v.key IN (SELECT key FROM known) RETURNING 1)"
                )
            # The statement opens the transaction itself: no round trip of
            # its own for BEGIN.
            cursor.execute(b"BEGIN; WITH " + b", ".join(parts) + b" " + b" UNION ALL ".join(answers))
            found = cursor.fetchall()
        new = {key for kind, key in found if kind == "new"}
        known = {key for kind, key in found if kind == "known"}
        results = []
        for index, op in enumerate(ops):
            if op[0] == "init":
                results.append(op[1] in new and inits[op[1]] == index)
            else:
                results.append(op[1] in known)
        return results

    def execute(self, sql, params=()):
        with self._db.cursor() as cursor:
            cursor.execute(self._sql(sql), params)

    def _execute_count(self, sql, params):
        with self._db.cursor() as cursor:
            cursor.execute(self._sql(sql), params)
            return cursor.rowcount

    def query(self, sql, params=()):
        with self._db.cursor() as cursor:
            cursor.execute(self._sql(sql), params)
            return cursor.fetchall()

    def _commit(self):
        if self._in_transaction():
            self.execute("COMMIT")

    def _in_transaction(self):
        from psycopg2 import extensions

        return self._db.info.transaction_status != extensions.TRANSACTION_STATUS_IDLE

    def _rollback_quietly(self):
        try:
            if not self._db.closed and self._in_transaction():
                self.execute("ROLLBACK")
        except self._pg.Error:
            pass

    def _classify(self, error, committed):
        pg = self._pg
        if isinstance(error, (pg.OperationalError, pg.InterfaceError)) or self._db.closed:
            return ConnectionLost(str(error).strip(), committed)
        if isinstance(error, pg.Error) and not isinstance(error, (pg.DataError, pg.IntegrityError)):
            # Anything else that is not about a row's content: treat as lost,
            # so the committer starts over on a fresh connection.
            return ConnectionLost(str(error).strip(), committed)
        return RowRefused(str(error).strip())

    def _has_table(self, name):
        return bool(self.query("SELECT 1 FROM information_schema.tables WHERE table_name = ?", (name,)))

    def _migration_lock(self):
        store = self

        class Lock:
            # Several workers start at once; one of them migrates, the rest
            # wait on the lock and then find the version current.
            def __enter__(self):
                store.execute("BEGIN")
                store.execute("SELECT pg_advisory_xact_lock(?)", (0x54415652,))

            def __exit__(self, kind, value, trace):
                if kind is not None:
                    store._rollback_quietly()

        return Lock()

    def reconnect(self):
        self.close()
        self.connect()

    def close(self):
        if self._db is not None:
            try:
                self._db.close()
            except self._pg.Error:
                pass


def is_postgres(address):
    return address.startswith(("postgresql://", "postgres://")) or address.startswith("postgresql:")


def open_store(address):
    """A store for a database address: postgresql://... or postgres://...
    for PostgreSQL, sqlite:///PATH or a plain file path for SQLite."""
    if is_postgres(address):
        return PostgresStore(address)
    if address.startswith("sqlite://"):
        address = address[len("sqlite://") :]
    return SqliteStore(address)


def open_with_retry(address, seconds):
    """open_store, tried again for a while: the database may be starting."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            return open_store(address)
        except ConnectionLost:
            if time.monotonic() >= deadline:
                raise
            time.sleep(0.2)


def address_from_environment():
    return os.environ.get(DATABASE_VARIABLE, "")
