#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Peak memory of a busy battle: the process's peak resident set size (RSS).

1. A headless run of the busiest level (10) with the autofire script and a ship that cannot
   sink writes its events; the moment with the most monsters alive is taken from them.
2. The same run with `--screenshot` at that moment, under the offscreen video driver, so the
   window, the OpenGL driver and the atlas pages (rasterised at the 1920x1080 shot's scale)
   count too. This is the figure held against the target.
3. The same run without the screenshot: the game alone, with null render and audio.
4. `deckguard play --level 10 --frames N` in its default 1280x720 window (the save folder is
   prepared with the same unsinkable ship; no input, so every monster stays alive).
Peak RSS comes from wait4 (the kernel's high-water mark). While each runs, /proc/PID/smaps is
read at every new high, and the mappings at the highest sample are summed by kind: anonymous
memory (malloc heap, arenas, thread stacks) and each file-backed library. With --heaptrack,
run 2 is repeated under heaptrack and its biggest heap consumers at the peak are listed.

Usage: bench/process/peak_memory.py [--bin PATH] [--max-time 120] [--play-frames 900]
                                    [--renderer software] [--heaptrack]
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from collections import defaultdict

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import proclib as pl  # noqa: E402

TARGET_MIB = 110.0
SAMPLE_PERIOD = 0.005
NEW_HIGH_KIB = 512
SHOT_AFTER = 2.0  # simulated seconds the screenshot run goes on after its shot


class Sampler:
    """Follows a process's RSS and keeps the smaps of its highest sample."""

    def __init__(self):
        self.best_kib = 0
        self.best_maps = {}
        self.thread = None

    def start(self, pid):
        self.thread = threading.Thread(target=self._follow, args=(pid,), daemon=True)
        self.thread.start()

    def _follow(self, pid):
        status = f"/proc/{pid}/status"
        while True:
            try:
                with open(status) as f:
                    rss = next((int(line.split()[1]) for line in f if line.startswith("VmRSS:")), 0)
                if rss >= self.best_kib + NEW_HIGH_KIB:
                    maps = read_smaps(pid)
                    if maps:
                        self.best_kib, self.best_maps = rss, maps
            except (FileNotFoundError, ProcessLookupError, StopIteration):
                return
            except OSError:
                return
            time.sleep(SAMPLE_PERIOD)


def read_smaps(pid):
    """Resident KiB by mapping kind: 'anonymous', '[stack]' or a file's name."""
    totals = defaultdict(int)
    name = "anonymous"
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                first = line.split(None, 1)[0]
                if "-" in first and not first.endswith(":"):
                    parts = line.split()
                    path = parts[5] if len(parts) > 5 else ""
                    if path in ("", "[heap]") or path.startswith("[anon"):
                        name = "anonymous"
                    elif path.startswith("["):
                        name = path
                    else:
                        name = os.path.basename(path)
                elif first == "Rss:":
                    totals[name] += int(line.split()[1])
    except OSError:
        return {}
    return dict(totals)


def measured(cmd, env=None):
    sampler = Sampler()
    result = pl.run(cmd, env_extra=env, on_start=sampler.start)
    if sampler.thread is not None:
        sampler.thread.join(timeout=1)
    return result, sampler


def busiest_moment(binary, max_time, tmp):
    events = os.path.join(tmp, "events.jsonl")
    cmd = pl.sim_command(binary, pl.BUSIEST_LEVEL, pl.AUTOFIRE_SCRIPT, max_time,
                         [*pl.UNSINKABLE_SHIP, "--events", events])
    r = pl.run(cmd)
    if r.code != 0:
        sys.exit(f"the headless run exited {r.code}:\n{r.stderr}")
    alive, best, at = 0, 0, 0.0
    with open(events) as f:
        for line in f:
            e = json.loads(line)
            if e["ev"] == "spawn":
                alive += 1
            elif e["ev"] == "despawn":
                alive -= 1
            if alive > best:
                best, at = alive, e["t"]
    return best, at, r.summary()


def report(label, result, sampler, extra=""):
    mib = result.max_rss_kib / 1024
    verdict = "meets" if mib <= TARGET_MIB else "MISSES"
    print(f"{label}: peak RSS {mib:.1f} MiB ({verdict} {TARGET_MIB:.0f} MiB), wall {result.wall:.2f} s{extra}")
    if sampler.best_maps:
        total = sum(sampler.best_maps.values())
        ranked = sorted(sampler.best_maps.items(), key=lambda kv: -kv[1])
        parts = ", ".join(f"{k} {v / 1024:.1f}" for k, v in ranked[:9])
        print(f"    at the highest sample ({total / 1024:.1f} MiB), MiB by mapping: {parts}")
    return mib


def heaptrack_report(cmd, tmp):
    if shutil.which("heaptrack") is None or shutil.which("heaptrack_print") is None:
        print("heaptrack is not installed; no heap breakdown")
        return
    out = os.path.join(tmp, "heap")
    env = dict(os.environ)
    env.update(pl.OFFSCREEN_ENV)
    subprocess.run(["heaptrack", "-o", out, *cmd], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    files = [f for f in os.listdir(tmp) if f.startswith("heap")]
    if not files:
        print("heaptrack wrote nothing")
        return
    rep = subprocess.run(["heaptrack_print", "-f", os.path.join(tmp, files[0]), "--print-peaks", "1", "-n", "12",
                          "-s", "0", "--print-allocators", "0", "--print-temporary", "0", "--print-leaks", "0"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    lines = rep.stdout.splitlines()
    print("heaptrack, biggest heap consumers at the peak:")
    for i, line in enumerate(lines):
        if "peak memory consumed over" in line:
            where = lines[i + 1].strip() if i + 1 < len(lines) else ""
            lib = lines[i + 2].strip() if i + 2 < len(lines) else ""
            print(f"    {line.split(' peak')[0]:>8}  {where[:70]}  {lib[:70]}")
        elif line.startswith("peak heap memory consumption") or line.startswith("peak RSS"):
            print("    " + line)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin")
    ap.add_argument("--max-time", type=float, default=120.0, help="simulated seconds searched for the busiest moment")
    ap.add_argument("--play-frames", type=int, default=900, help="frames of the windowed run (60 a second); 0 skips it")
    ap.add_argument("--renderer", default="", help="renderer of the play run: software for the fallback")
    ap.add_argument("--heaptrack", action="store_true")
    args = ap.parse_args()
    binary = pl.find_binary(args.bin)
    print(f"# {binary} ({pl.build_type(binary)} build); {pl.machine_note()}")
    worst = 0.0
    with tempfile.TemporaryDirectory() as tmp:
        alive, at, summary = busiest_moment(binary, args.max_time, tmp)
        print(f"level {pl.BUSIEST_LEVEL}: most monsters alive {alive} at game time {at:.1f} s "
              f"(in {args.max_time:g} s: wave {summary.get('wave', '?')}, {summary.get('kills', '?')} kills)")
        shot = os.path.join(tmp, "busy.png")
        # The run's cap is simulated real time, which runs ahead of the game clock while panels
        # pause it; the shot is taken by game time, so the cap leaves room for both.
        shot_cmd = pl.sim_command(binary, pl.BUSIEST_LEVEL, pl.AUTOFIRE_SCRIPT, at + SHOT_AFTER + 30.0,
                                  [*pl.UNSINKABLE_SHIP, "--until", f"time:{at + SHOT_AFTER:g}",
                                   "--screenshot", shot, "--at", f"{at:g}"])
        r, s = measured(shot_cmd, pl.OFFSCREEN_ENV)
        if r.code != 0 or not os.path.isfile(shot):
            sys.exit(f"the screenshot run exited {r.code}:\n{r.stderr}")
        atlas = next((ln.split("] ", 1)[1] for ln in r.stderr.splitlines() if "atlas:" in ln), "")
        worst = max(worst, report("sim with a 1920x1080 screenshot window", r, s, f"; {atlas}"))
        headless_cmd = list(shot_cmd)
        i = headless_cmd.index("--screenshot")
        del headless_cmd[i:i + 4]
        r, s = measured(headless_cmd)
        report("sim headless (no window)", r, s)
        if args.play_frames > 0:
            data = os.path.join(tmp, "data")
            prep = pl.run([binary, "sim", "--data", data, *pl.RETURNING_PLAYER, *pl.UNSINKABLE_SHIP,
                           "--max-time", "0.05"])
            if prep.code != 0:
                sys.exit(f"preparing the save folder failed:\n{prep.stderr}")
            play_cmd = [binary, "play", "--data", data, "--level", str(pl.BUSIEST_LEVEL),
                        "--frames", str(args.play_frames), *(["--renderer", args.renderer] if args.renderer else [])]
            r, s = measured(play_cmd, pl.OFFSCREEN_ENV)
            if r.code != 0:
                sys.exit(f"the play run exited {r.code}:\n{r.stderr}")
            atlas = next((ln.split("] ", 1)[1] for ln in r.stderr.splitlines() if "atlas:" in ln), "")
            worst = max(worst, report(f"play --level {pl.BUSIEST_LEVEL} --frames {args.play_frames} "
                                      f"(1280x720 window, {args.renderer or 'OpenGL'}, no input)", r, s, f"; {atlas}"))
        if args.heaptrack:
            heaptrack_report(shot_cmd, tmp)
    verdict = "meets" if worst <= TARGET_MIB else "MISSES"
    print(f"highest peak: {worst:.1f} MiB; {verdict} the target of {TARGET_MIB:.0f} MiB")
    return 0 if verdict == "meets" else 1


if __name__ == "__main__":
    sys.exit(main())
