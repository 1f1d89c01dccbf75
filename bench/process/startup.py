#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up time: process start to the first screen drawn, under the offscreen video driver.

Times `deckguard play --frames 1` (which opens the first screen: the gallery until the menus
exist) and `deckguard gallery --frames 1` on the default renderer, and breaks each run down by
the moment its log lines arrive on stderr (the game's log is unbuffered):
and by the marks of the probe deckguard_present_probe.so (built with the benchmarks into
<build>/bench/process/, preloaded when it is there; see PresentProbe.cpp):
  libraries    process start to main(): loading and relocating the shared libraries;
  to window    main() to SDL_CreateWindow: opening the store, the audio device, reading
               content (art sizes, sound and music definitions, levels, layouts);
  GL context   SDL_CreateWindow to SDL_CreateRenderer's return: EGL, Mesa, LLVM;
  build screen the renderer to the start of the atlas: the first screen is built;
  atlas        the "atlas:" line's own figure: rasterising every SVG into the atlas pages;
  first frame  the end of the atlas to the first SDL_RenderPresent's return (fonts, text,
               the GL driver's shaders): the first screen is on show;
  teardown     the first present to the process's end (not part of the start-up figure).
`play --level 10 --frames 1`, straight into a battle, is timed too but not held against the
target, which is about the first (menu) screen.
With --xvfb DISPLAY the runs go to that X server as a player's would: no SDL_VIDEODRIVER and
no SDL_AUDIODRIVER, so SDL chooses the audio driver itself (the game probes for a sound
server or device first). Every run gets its own atlas page cache ($XDG_CACHE_HOME): warm by
default (filled by the warm-up run, as after a player's first start), or empty with --cold.
Finally the CPU time (user + system) of a headless start straight into a battle
(`sim --level 10 --max-time 0.05`) is taken, the median of the runs, against its own target.
Without the probe only the log lines and the process's end are timed.
The first, untimed run warms the page cache and Mesa's shader cache. Every run gets its own
fresh save folder. With --perf (and a usable `perf`), one more run is sampled and the busiest
libraries and functions are listed.

Usage: bench/process/startup.py [--bin PATH] [--repeat 7] [--renderer opengl|software] [--perf]
                                [--xvfb :N] [--cold]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import proclib as pl  # noqa: E402

TARGET_MS = 250.0
HEADLESS_TARGET_MS = 60.0
# (label, command, held against the target). `play` opens the first screen (the gallery until
# the menus exist); `play --level 10` goes straight into a battle, shown for what opening the
# battle screen costs (it synthesises the battle's music and sounds).
COMMANDS = [
    ("play --frames 1", ["play"], True),
    ("gallery --frames 1", ["gallery"], True),
    ("play --level 10 --frames 1", ["play", "--level", "10"], False),
]
ATLAS = re.compile(r"atlas: .* in (\d+) ms")
PROBE_LINE = re.compile(r"\[probe\] (\w+) at ([\d.]+)")


def probe_library(binary):
    """The present probe built beside the binary, or None."""
    for parent in Path(binary).parents:
        if (parent / "CMakeCache.txt").is_file():
            probe = parent / "bench" / "process" / "deckguard_present_probe.so"
            return str(probe) if probe.is_file() else None
    return None


DISPLAY_ENV = {}  # set by --xvfb: the X display, and no SDL driver chosen for the game
CACHE_HOME = {"path": None, "cold": False}


def start_env():
    env = dict(os.environ)
    if DISPLAY_ENV:
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("SDL_AUDIODRIVER", None)
        env.update(DISPLAY_ENV)
    else:
        env.update(pl.OFFSCREEN_ENV)
    if CACHE_HOME["path"]:
        if CACHE_HOME["cold"]:
            shutil.rmtree(os.path.join(CACHE_HOME["path"], "deckguard"), ignore_errors=True)
        env["XDG_CACHE_HOME"] = CACHE_HOME["path"]
    return env


def timed_start(cmd):
    """Runs cmd and returns (wall s, {log prefix: seconds after start}, atlas ms, stderr)."""
    env = start_env()
    probe = probe_library(cmd[0])
    if probe:
        env["LD_PRELOAD"] = probe
    arrivals = {}
    lines = []
    start = time.monotonic()  # CLOCK_MONOTONIC, the probe's clock
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True)

    def read():
        for line in proc.stderr:
            now = time.monotonic() - start
            lines.append(line.rstrip())
            probe_mark = PROBE_LINE.match(line)
            if probe_mark:
                arrivals[probe_mark.group(1)] = float(probe_mark.group(2)) - start
            for key in ("window:", "atlas:"):
                if key in line and key not in arrivals:
                    arrivals[key] = now

    reader = threading.Thread(target=read)
    reader.start()
    proc.wait()
    wall = time.monotonic() - start
    reader.join()
    if proc.returncode != 0:
        sys.exit(f"{' '.join(cmd)} exited {proc.returncode}:\n" + "\n".join(lines))
    atlas_ms = next((float(m.group(1)) for m in map(ATLAS.search, lines) if m), float("nan"))
    return wall, arrivals, atlas_ms, lines


def perf_profile(cmd):
    if shutil.which("perf") is None:
        print("perf is not installed; no profile")
        return
    env = start_env()
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "perf.data")
        rec = subprocess.run(["perf", "record", "-q", "-F", "4000", "-g", "-o", data, *cmd], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if rec.returncode != 0:
            print(f"perf record failed (perf_event_paranoid?): {rec.stderr.strip()[:200]}")
            return
        for sort, count in (("comm", 4), ("dso", 10), ("dso,sym", 15)):
            rep = subprocess.run(["perf", "report", "-i", data, "--no-children", "--sort", sort, "--stdio", "-g",
                                  "none", "--percent-limit", "1"], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True)
            rows = [ln for ln in rep.stdout.splitlines() if ln.strip() and not ln.startswith("#")]
            print(f"  perf, CPU samples by {sort}:")
            for ln in rows[:count]:
                print("    " + ln.strip()[:140])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin")
    ap.add_argument("--repeat", type=int, default=7)
    ap.add_argument("--renderer", default="", help="software for the fallback renderer; default OpenGL")
    ap.add_argument("--perf", action="store_true", help="also sample one run of each command with perf")
    ap.add_argument("--xvfb", metavar="DISPLAY", help="run on this X display with SDL choosing its drivers")
    ap.add_argument("--cold", action="store_true", help="an empty atlas page cache for every run")
    args = ap.parse_args()
    if args.xvfb:
        DISPLAY_ENV["DISPLAY"] = args.xvfb
    CACHE_HOME["cold"] = args.cold
    binary = pl.find_binary(args.bin)
    print(f"# {binary} ({pl.build_type(binary)} build); {pl.machine_note()}")
    where = f"DISPLAY={args.xvfb}, SDL's own drivers" if args.xvfb else "SDL_VIDEODRIVER=offscreen"
    print(f"# medians of {args.repeat} runs after one warm-up; {where}, "
          f"renderer {args.renderer or 'default (OpenGL)'}; atlas page cache {'empty' if args.cold else 'warm'}")
    renderer_args = ["--renderer", args.renderer] if args.renderer else []
    probe = probe_library(binary)
    print(f"# first-present probe: {probe or 'not built (cmake --build <dir> --target deckguard_present_probe)'}")
    worst_present = worst_exit = 0.0
    with tempfile.TemporaryDirectory() as tmp:
        CACHE_HOME["path"] = os.path.join(tmp, "cache")
        # A returning player's save folder, copied afresh for every run, so each start opens
        # an existing store and the battle start is not a new player's tutorial battle.
        saved = os.path.join(tmp, "saved")
        prep = pl.run([binary, "sim", "--data", saved, *pl.RETURNING_PLAYER, "--max-time", "0.05"])
        if prep.code != 0:
            sys.exit(f"preparing the save folder failed:\n{prep.stderr}")
        for label, command, judged in COMMANDS:
            def cmd(i):
                data = os.path.join(tmp, f"{len(command)}-{i}")
                shutil.rmtree(data, ignore_errors=True)
                shutil.copytree(saved, data)
                return [binary, *command, "--frames", "1", "--data", data, *renderer_args]

            _, _, _, lines = timed_start(cmd("warm"))
            results = [timed_start(cmd(i)) for i in range(args.repeat)]

            def med(key):
                return pl.median([r[1].get(key, float("nan")) * 1000 for r in results])

            walls = [r[0] * 1000 for r in results]
            total = pl.median(walls)
            loaded, window, renderer = med("loaded"), med("window"), med("renderer")
            atlas_end, present = med("atlas:"), med("present")
            atlas = pl.median([r[2] for r in results])
            if judged:
                worst_exit = max(worst_exit, total)
                worst_present = max(worst_present, present if probe else total)
            print(f"{label}: first frame presented at {present:.0f} ms; process end at {total:.0f} ms "
                  f"(min {min(walls):.0f}, max {max(walls):.0f}){'' if judged else '  [not judged]'}")
            print(f"    libraries {loaded:.0f} | to window {window - loaded:.0f} | GL context {renderer - window:.0f} | "
                  f"build screen {max(atlas_end - atlas - renderer, 0):.0f} | atlas {atlas:.0f} | "
                  f"first frame {present - atlas_end:.0f} | teardown {total - present:.0f}  (ms, medians)")
            for ln in lines:
                if "window:" in ln or "atlas:" in ln:
                    print("    " + ln)
            if args.perf:
                perf_profile(cmd("perf"))
        # Headless straight into a battle: CPU time, which load on the machine does not inflate.
        cpu = []
        for i in range(args.repeat):
            data = os.path.join(tmp, f"headless-{i}")
            shutil.copytree(saved, data)
            r = pl.run(pl.sim_command(binary, 10, Path(__file__).parent / "autofire.json", 0.05, ["--data", data]))
            if r.code != 0:
                sys.exit(f"headless start failed:\n{r.stderr}")
            cpu.append(r.cpu * 1000)
        headless = pl.median(cpu)
        headless_verdict = "meets" if headless <= HEADLESS_TARGET_MS else "MISSES"
        print(f"sim --level 10 --max-time 0.05 (headless into a battle): {headless:.0f} ms CPU "
              f"(min {min(cpu):.0f}, max {max(cpu):.0f}); {headless_verdict} the target of {HEADLESS_TARGET_MS:.0f} ms")
    verdict = "meets" if worst_present <= TARGET_MS else "MISSES"
    print(f"slowest start to the first screen: {worst_present:.0f} ms ({worst_exit:.0f} ms to the process's end); "
          f"{verdict} the target of {TARGET_MS:.0f} ms")
    return 0 if verdict == "meets" and headless_verdict == "meets" else 1


if __name__ == "__main__":
    sys.exit(main())
