"""A PostgreSQL server of the test's own: its data in a folder of its own, on the loopback address only."""
import os
import pwd
import shutil
import subprocess
import tempfile
from pathlib import Path

from reserved_port import ReservedPort

USER = "school"
PASSWORD = "p@ss:w/o%rd"
DATABASE = "felt"


class Postgresql:
    """Use as a context; `address` is an argument of `borvane-mirror --store`. `settings` are the server's, as in "fsync=off"."""

    def __init__(self, *settings):
        self.settings = settings
        self._reserved = ReservedPort()
        self.port = self._reserved.number
        self.address = f"postgresql://{USER}:p%40ss%3Aw%2Fo%25rd@127.0.0.1:{self.port}/{DATABASE}"

    def __enter__(self):
        self._folder = Path(tempfile.mkdtemp(prefix="borvane-postgresql-"))
        # The server refuses to run as root.
        self._account = None
        if os.geteuid() == 0:
            self._account = "postgres"
            os.chown(self._folder, pwd.getpwnam(self._account).pw_uid, -1)
        self._run("initdb", "--auth=trust", "--no-sync", "--username=test", "--encoding=UTF8", "--locale=C", "-D", self._folder / "data")
        (self._folder / "data" / "pg_hba.conf").write_text("local all test trust\nhost all all 127.0.0.1/32 scram-sha-256\n")
        self.start()
        self._run_sql("postgres", f"create role {USER} login password '{PASSWORD}';\ncreate database {DATABASE} owner {USER};\n")
        return self

    def __exit__(self, *_):
        self.stop()
        self._reserved.__exit__()
        shutil.rmtree(self._folder, ignore_errors=True)

    def start(self):
        options = f"-h 127.0.0.1 -p {self.port} -k {self._folder}" + "".join(f" -c {setting}" for setting in self.settings)
        self._run("pg_ctl", "-s", "-w", "-D", self._folder / "data", "-l", self._folder / "log", "-o", options, "start")

    def stop(self):
        self._run("pg_ctl", "-s", "-w", "-D", self._folder / "data", "-m", "fast", "stop")

    def execute(self, sql):
        """Runs SQL in the database, as the server's own user."""
        self._run_sql(DATABASE, sql)

    def _run_sql(self, database, sql):
        self._run("psql", "-q", "-v", "ON_ERROR_STOP=1", "-h", self._folder, "-p", self.port, "-U", "test", database, input=sql)

    def _run(self, program, *arguments, input=None):
        [*_, newest] = sorted(Path("/usr/lib/postgresql").iterdir(), key=lambda version: int(version.name))
        command = [newest / "bin" / program, *map(str, arguments)]
        if self._account:
            command = ["runuser", "-u", self._account, "--", *command]
        # What pg_ctl starts keeps its inherited descriptors, so that a pipe would never end.
        with open(self._folder / "output", "w+", encoding="utf-8") as output:
            if subprocess.run(command, input=input, text=True, stdout=output, stderr=output, cwd=self._folder).returncode != 0:
                output.seek(0)
                raise RuntimeError(f"{program}: {output.read()}")
