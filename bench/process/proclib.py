# SPDX-License-Identifier: MIT
"""Shared helpers of the whole-process benchmarks: finding the game binary, running it with
its wall time, CPU time and peak RSS, and the battle settings every script uses."""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent

# A finished tutorial and a returning player: `sim --start Game` then opens the battle itself.
RETURNING_PLAYER = ["--set", "TuT=int:1", "--set", "NewUser=text:No"]
# The metal guard (defence 4) owned, with a shield no battle wears down: the ship stays
# afloat, so a run is battle from start to end instead of a short battle and a result panel.
UNSINKABLE_SHIP = ["--set", "Defence4Unlock=bool:true", "--set", "Defence4Damage=int:1000000"]
AUTOFIRE_SCRIPT = HERE / "autofire.json"
IDLE_SCRIPT = HERE / "idle.json"
# The level with the most monsters (39 over five waves).
BUSIEST_LEVEL = 10

OFFSCREEN_ENV = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}


def find_binary(explicit=None):
    """The deckguard binary: --bin, else $DECKGUARD_BIN, else build/release's, else that of any
    Release build tree under build/."""
    candidates = [explicit, os.environ.get("DECKGUARD_BIN"), REPO / "build" / "release" / "src" / "app" / "deckguard"]
    candidates += [b for b in sorted((REPO / "build").glob("*/src/app/deckguard")) if build_type(b) == "Release"]
    for c in candidates:
        if c and Path(c).is_file() and os.access(c, os.X_OK):
            return str(Path(c).resolve())
    sys.exit("no deckguard binary: build one (cmake --preset release && cmake --build --preset release) "
             "or pass --bin / set DECKGUARD_BIN")


def build_type(binary):
    """CMAKE_BUILD_TYPE of the build tree the binary lives in, or '?'."""
    for parent in Path(binary).parents:
        cache = parent / "CMakeCache.txt"
        if cache.is_file():
            for line in cache.read_text(errors="replace").splitlines():
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1] or "?"
            return "?"
    return "?"


class Run:
    """One finished process: exit code, wall seconds, CPU seconds, peak RSS in KiB, output."""

    def __init__(self, code, wall, cpu, max_rss_kib, stdout, stderr):
        self.code, self.wall, self.cpu, self.max_rss_kib = code, wall, cpu, max_rss_kib
        self.stdout, self.stderr = stdout, stderr

    def summary(self):
        """The sim's JSON summary line (its last stdout line), or {}."""
        for line in reversed(self.stdout.splitlines()):
            line = line.strip()
            if line.startswith("{"):
                try:
                    return json.loads(line)
                except json.JSONDecodeError:
                    return {}
        return {}


def run(cmd, env_extra=None, on_start=None):
    """Runs cmd to its end. Wall time is taken around the child alone; CPU time and peak RSS
    come from wait4, so they are the child's own. on_start(pid) runs once the child exists
    (the memory sampler uses it) and returns when the child has ended."""
    env = dict(os.environ)
    env.update(env_extra or {})
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdout=out, stderr=err, env=env)
        if on_start is not None:
            on_start(proc.pid)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        return Run(proc.returncode, wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out.read(), err.read())


def median(values):
    return statistics.median(values) if values else float("nan")


def machine_note():
    """Cores and load at the moment of measuring: the figures are only as quiet as the machine."""
    load = os.getloadavg()
    return f"{os.cpu_count()} cores, load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}"


def sim_command(binary, level, script, max_time, extra=()):
    return [binary, "sim", "--start", "Game", "--level", str(level), *RETURNING_PLAYER,
            "--script", str(script), "--max-time", f"{max_time:g}", *extra]

