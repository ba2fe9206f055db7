"""A throwaway PostgreSQL cluster for tests and measurements.

initdb into a temporary folder, started on a free loopback port, stopped
and removed at the end. As root (CI runs so) the cluster belongs to the
postgres user, since PostgreSQL refuses to run as root.
"""

import glob
import os
import pwd
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time


def _exit_on_term(signum, frame):
    raise SystemExit(128 + signum)


def _bin_dir():
    override = os.environ.get("PG_BIN")
    if override:
        return override
    found = sorted(glob.glob("/usr/lib/postgresql/*/bin/initdb"))
    if not found:
        raise RuntimeError("no PostgreSQL server binaries (Debian's postgresql package)")
    return os.path.dirname(found[-1])


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class ScratchPostgres:
    def __init__(self, durable=True, settings=()):
        """`durable` False turns fsync off, for tests that only need the SQL."""
        self.durable = durable
        self.settings = list(settings)
        self.folder = None
        self.port = None
        self._bin = _bin_dir()
        self._prefix = []
        self._owner = None
        if os.geteuid() == 0:
            self._prefix = ["runuser", "-u", "postgres", "--"]
            self._owner = pwd.getpwnam("postgres")

    def _run(self, *command, quiet=True):
        subprocess.run(
            self._prefix + [os.path.join(self._bin, command[0])] + list(command[1:]),
            check=True,
            stdout=subprocess.DEVNULL if quiet else None,
            stderr=subprocess.PIPE,
            cwd="/",
        )

    def address(self, database="stats"):
        return f"postgresql://postgres@127.0.0.1:{self.port}/{database}"

    def start(self):
        # The postgres user must reach the folder: not under a TMPDIR of root's.
        self.folder = tempfile.mkdtemp(prefix="stats-pg-", dir="/tmp" if self._owner else None)
        if self._owner:
            os.chown(self.folder, self._owner.pw_uid, self._owner.pw_gid)
        data = os.path.join(self.folder, "data")
        self._run("initdb", "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-sync")
        options = [f"-p {0}", "-c listen_addresses=127.0.0.1", f"-k {self.folder}", "-c max_connections=200"]
        if not self.durable:
            options += ["-c fsync=off", "-c synchronous_commit=off", "-c full_page_writes=off"]
        options += [f"-c {s}" for s in self.settings]
        for attempt in range(5):
            self.port = free_port()
            options[0] = f"-p {self.port}"
            try:
                self._run(
                    "pg_ctl", "-D", data, "-l", os.path.join(self.folder, "log"), "-w", "-t", "30",
                    "-o", " ".join(options), "start",
                )
                break
            except subprocess.CalledProcessError:
                if attempt == 4:
                    raise RuntimeError("PostgreSQL did not start:\n" + self.log())
        self._run("createdb", "-h", "127.0.0.1", "-p", str(self.port), "-U", "postgres", "stats")
        return self

    def log(self):
        try:
            with open(os.path.join(self.folder, "log"), encoding="utf-8", errors="replace") as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    def stop(self):
        if self.folder is None:
            return
        data = os.path.join(self.folder, "data")
        try:
            self._run("pg_ctl", "-D", data, "-m", "fast", "-w", "-t", "30", "stop")
        except subprocess.CalledProcessError:
            self._run("pg_ctl", "-D", data, "-m", "immediate", "-w", "stop")
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder = None

    def __enter__(self):
        # A run stopped by SIGTERM (a time-out, CI) still stops its cluster:
        # the signal becomes an exit that unwinds through __exit__.
        if threading.current_thread() is threading.main_thread():
            if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
                signal.signal(signal.SIGTERM, _exit_on_term)
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def wait_for_port(port, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return True
        except OSError:
            time.sleep(0.05)
    return False
