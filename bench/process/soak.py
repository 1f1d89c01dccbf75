#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Soak: 100 battles in one process, with the memory sampled after each one.

The game's own bot (`deckguard autoplay`) plays the campaign from a fresh launch in one
process: the menu, the map, each battle, the shop between levels, a lost level again (as
often as it takes), levels 1 to 80 and then from level 1 again (`--loop`) until N battles
were played. At each battle's end the game writes a `battle` event with the process's memory
(app/ProcessMemory): the resident set (VmRSS), the heap in use (the bytes allocated and not
freed) and the heap the allocator holds, and the script makes a row of each.

Three phases:

  campaign  the release build, levels 1-80 and on: the heap in use and the resident set,
            judged: each must grow by less than 1 MiB per 10 battles over the second half (the
            slope of a least-squares line through its rows).
  repeat    the release build, one late level (70) 20 times in one process, from the save the
            campaign left (every level open): the same judgement. A bigger battle may raise
            the allocator's high-water mark once; the same battle again must not.
  asan      the build of the `asan` preset (AddressSanitizer with its leak check,
            UndefinedBehaviorSanitizer), the campaign's N battles again: any sanitizer report,
            an exit other than 0 or a heap in use growing as above fails it. Its resident set
            and held heap are reported, not judged: AddressSanitizer keeps freed blocks in a
            quarantine (256 MiB unless ASAN_OPTIONS says otherwise) and its allocator keeps
            what it once took, so they rise until the quarantine is full whatever the game
            does. --asan-options quarantine_size_mb=0 shows the process without it.

Output: a CSV (phase, battle, level, result, game_s, rss_mib, heap_mib, held_mib) and a
summary line per phase. Exit 0 when every judged figure is flat and nothing was reported.

    bench/process/soak.py [--battles 100] [--bin RELEASE] [--asan-bin ASAN | --no-asan]
                          [--repeat-level 70] [--repeats 20] [--asan-options OPTS] [--csv FILE]

Without --asan-bin (and without --no-asan) it configures and builds the asan preset's binary
first (a few minutes).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import proclib as pl  # noqa: E402

FLAT_MIB_PER_10 = 1.0
CAMPAIGN_LEVELS = "1-80"


def build_asan():
    subprocess.run(["cmake", "--preset", "asan"], cwd=pl.REPO, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "asan", "-j6", "--target", "deckguard"], cwd=pl.REPO, check=True)
    return pl.REPO / "build" / "asan" / "src" / "app" / "deckguard"


def play(binary, levels, battles, data_dir, events, log, asan_options=""):
    """One autoplay process to its end; returns (exit code, rows) from its `battle` events."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=":".join(o for o in ("detect_leaks=1", asan_options) if o),
               UBSAN_OPTIONS="print_stacktrace=1")
    cmd = [str(binary), "autoplay", "--levels", levels, "--loop", "--seed", "1", "--data", str(data_dir),
           "--events", str(events), "--csv", os.devnull, "--battles", str(battles), "--attempts", "1000",
           "--max-time", "86400"]
    code = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=log).returncode
    rows = []
    level, start_t = 0, 0.0
    if Path(events).is_file():
        with open(events) as f:
            for line in f:
                try:
                    ev = json.loads(line)
                except ValueError:
                    continue
                if ev.get("ev") == "level_start":
                    level, start_t = ev.get("level", 0), ev.get("t", 0.0)
                elif ev.get("ev") == "battle":
                    rows.append({"battle": len(rows) + 1, "level": ev.get("level", level),
                                 "result": "victory" if ev.get("won") else "defeat",
                                 "game_s": round(ev.get("t", 0.0) - start_t, 1),
                                 "rss": ev.get("rssKiB", 0) / 1024.0, "heap": ev.get("heapKiB", 0) / 1024.0,
                                 "held": ev.get("heapHeldKiB", 0) / 1024.0})
    return code, rows


def slope(points):
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0


def per10(rows, key):
    """MiB per 10 battles over the second half of the rows."""
    half = rows[len(rows) // 2:]
    return slope([(r["battle"], r[key]) for r in half]) * 10


def summarise(phase, rows, judged, failures):
    """Prints the phase's line and adds a failure for each judged figure that grows."""
    if not rows:
        failures.append(f"{phase}: no battle was played")
        return
    parts = []
    for key, name in (("rss", "RSS"), ("heap", "heap in use"), ("held", "heap held")):
        first, last = rows[0][key], rows[-1][key]
        peak = max(r[key] for r in rows)
        growth = per10(rows, key)
        verdict = ""
        if key in judged:
            flat = abs(growth) < FLAT_MIB_PER_10
            verdict = " flat" if flat else " GROWING"
            if not flat:
                failures.append(f"{phase}: the {name} grows {growth:+.2f} MiB per 10 battles over the second half")
        parts.append(f"{name} {first:.1f} -> {last:.1f} MiB (peak {peak:.1f}), {growth:+.2f} per 10{verdict}")
    print(f"soak {phase}: {len(rows)} battles; " + "; ".join(parts), flush=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--battles", type=int, default=100)
    ap.add_argument("--bin", help="a release build of deckguard (default: as the other process benchmarks find it)")
    ap.add_argument("--asan-bin", help="an AddressSanitizer build of deckguard (default: build the asan preset)")
    ap.add_argument("--no-asan", action="store_true", help="leave the AddressSanitizer phase out")
    ap.add_argument("--asan-options", default="", help="added to ASAN_OPTIONS, e.g. quarantine_size_mb=0")
    ap.add_argument("--repeat-level", type=int, default=70)
    ap.add_argument("--repeats", type=int, default=20)
    ap.add_argument("--csv", help="write the rows here (default: stdout after the run)")
    args = ap.parse_args()
    release = pl.find_binary(args.bin)
    asan = None if args.no_asan else Path(args.asan_bin) if args.asan_bin else build_asan()
    print(f"# soak: {release} ({pl.build_type(release)} build)"
          + (f", {asan} ({pl.build_type(asan)} build, asan)" if asan else "") + f"; {pl.machine_note()}", flush=True)

    failures = []
    table = []
    with tempfile.TemporaryDirectory(prefix="deckguard-soak-") as tmp:
        tmp = Path(tmp)
        log_path = tmp / "stderr.log"
        with open(log_path, "w") as log:
            phases = [("campaign", release, CAMPAIGN_LEVELS, args.battles, ("rss", "heap")),
                      ("repeat", release, str(args.repeat_level), args.repeats, ("rss", "heap"))]
            if asan:
                phases.append(("asan", asan, CAMPAIGN_LEVELS, args.battles, ("heap",)))
            for phase, binary, levels, battles, judged in phases:
                data = tmp / f"data-{phase}"
                if phase == "repeat":
                    shutil.copytree(tmp / "data-campaign", data)  # the campaign's save: every level open
                log.write(f"--- {phase}\n")
                log.flush()
                started = time.monotonic()
                code, rows = play(binary, levels, battles, data, tmp / f"events-{phase}.jsonl", log,
                                  args.asan_options if phase == "asan" else "")
                wall = time.monotonic() - started
                print(f"soak {phase}: {binary} --levels {levels}, exit {code}, {wall:.0f} s wall", flush=True)
                if code != 0:
                    failures.append(f"{phase}: the process exited {code}")
                if len(rows) < battles:
                    failures.append(f"{phase}: only {len(rows)} of {battles} battles were played")
                summarise(phase, rows, judged, failures)
                table += [dict(r, phase=phase) for r in rows]
        report = log_path.read_text(errors="replace")
        if "ERROR: AddressSanitizer" in report or "ERROR: LeakSanitizer" in report or "runtime error:" in report:
            failures.append("a sanitizer report (below)")
            sys.stderr.write(report[-8000:])
        elif failures and report:
            sys.stderr.write(report[-4000:])

    lines = ["phase,battle,level,result,game_s,rss_mib,heap_mib,held_mib"]
    lines += [f"{r['phase']},{r['battle']},{r['level']},{r['result']},{r['game_s']},{r['rss']:.1f},{r['heap']:.2f},"
              f"{r['held']:.1f}" for r in table]
    if args.csv:
        Path(args.csv).write_text("\n".join(lines) + "\n")
    else:
        print("\n".join(lines))
    for f in failures:
        print(f"soak: FAILED: {f}", file=sys.stderr)
    if not failures:
        print(f"soak: flat (every judged figure under {FLAT_MIB_PER_10:g} MiB per 10 battles), nothing reported")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
