#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Soak: 100 battles under AddressSanitizer with the memory sampled after each one.

The game's own bot (`deckguard autoplay --battles N`, the build of the `asan` preset) plays the
campaign from a launch on in one process: the menu, the map, each battle, the shop between
levels, a lost level again (as often as it takes), until N battles were played. At each
battle's end the game writes a `battle` event with its resident set (VmRSS, read from
/proc/self/statm in the process), and the script makes a row of each. The process must end by
itself with exit 0: AddressSanitizer's leak check reports at the exit, and any sanitizer report
fails the soak. (Should a run end early, the next process plays on from the same save folder:
the `run` column tells them apart.)

Output: a CSV (battle, run, level, result, game_s, rss_mib) and a summary: the RSS of the first
and last battles, the growth over the last half (the slope of a least-squares line through the
second half's rows, MiB per 10 battles) and whether that is flat (under 1 MiB per 10 battles).

    bench/process/soak.py [--battles 100] [--bin build/asan/src/app/deckguard] [--csv FILE]

Without --bin it configures and builds the asan preset's binary first (a few minutes).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
FLAT_MIB_PER_10 = 1.0


def build_asan():
    subprocess.run(["cmake", "--preset", "asan"], cwd=REPO, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "asan", "-j6", "--target", "deckguard"], cwd=REPO, check=True)
    return REPO / "build" / "asan" / "src" / "app" / "deckguard"


def play(binary, data_dir, events, wanted, run_number, rows, log):
    """One autoplay process, to the end; appends a row per battle from its events."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1", UBSAN_OPTIONS="print_stacktrace=1")
    cmd = [str(binary), "autoplay", "--levels", "1-80", "--seed", str(run_number), "--data", str(data_dir),
           "--events", str(events), "--csv", os.devnull, "--battles", str(wanted - len(rows)),
           "--attempts", "1000", "--max-time", "86400"]
    code = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=log).returncode
    level, start_t = 0, 0.0
    if not Path(events).is_file():
        return code
    with open(events) as f:
        for line in f:
            try:
                ev = json.loads(line)
            except ValueError:
                continue
            if ev.get("ev") == "level_start":
                level, start_t = ev.get("level", 0), ev.get("t", 0.0)
            elif ev.get("ev") == "battle" and len(rows) < wanted:
                rows.append({"battle": len(rows) + 1, "run": run_number, "level": ev.get("level", level),
                             "result": "victory" if ev.get("won") else "defeat",
                             "game_s": round(ev.get("t", 0.0) - start_t, 1), "rss_mib": ev.get("rssKiB", 0) / 1024.0})
    return code


def slope(points):
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--battles", type=int, default=100)
    ap.add_argument("--bin", help="an AddressSanitizer build of deckguard (default: build the asan preset)")
    ap.add_argument("--csv", help="write the rows here (default: stdout after the run)")
    args = ap.parse_args()
    binary = Path(args.bin) if args.bin else build_asan()
    print(f"soak: {binary}, load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores", flush=True)

    rows = []
    failures = []
    with tempfile.TemporaryDirectory(prefix="deckguard-soak-") as tmp:
        tmp = Path(tmp)
        log_path = tmp / "stderr.log"
        started = time.monotonic()
        run_number = 0
        with open(log_path, "w") as log:
            while len(rows) < args.battles:
                run_number += 1
                before = len(rows)
                code = play(binary, tmp / "data", tmp / f"events{run_number}.jsonl", args.battles, run_number, rows,
                            log)
                if code != 0:
                    failures.append(f"run {run_number} exited {code}")
                if code != 0 or len(rows) == before:
                    break
        wall = time.monotonic() - started
        report = log_path.read_text(errors="replace")
        if failures and report:
            sys.stderr.write(report[-4000:])
        if "ERROR: AddressSanitizer" in report or "ERROR: LeakSanitizer" in report or "runtime error:" in report:
            failures.append("a sanitizer report (below)")
            sys.stderr.write(report[-8000:])

    header = "battle,run,level,result,game_s,rss_mib"
    lines = [header] + [f"{r['battle']},{r['run']},{r['level']},{r['result']},{r['game_s']},"
                        f"{(r['rss_mib'] or 0):.1f}" for r in rows]
    if args.csv:
        Path(args.csv).write_text("\n".join(lines) + "\n")
    else:
        print("\n".join(lines))

    if rows:
        # The longest run's second half: a second process starts from nothing again.
        longest = max({r["run"] for r in rows}, key=lambda run: sum(1 for r in rows if r["run"] == run))
        own = [r for r in rows if r["run"] == longest]
        half = own[len(own) // 2:]
        per10 = slope([(r["battle"], r["rss_mib"] or 0.0) for r in half]) * 10
        peak = max(r["rss_mib"] or 0.0 for r in rows)
        flat = abs(per10) < FLAT_MIB_PER_10
        print(f"soak: {len(rows)} battles in {run_number} run(s), {wall:.0f} s wall; RSS first {rows[0]['rss_mib']:.1f} "
              f"MiB, last of run {longest} {own[-1]['rss_mib']:.1f} MiB, peak {peak:.1f} MiB; second half of run "
              f"{longest} {per10:+.2f} MiB per 10 battles ({'flat' if flat else 'GROWING'}, goal under "
              f"{FLAT_MIB_PER_10:g})")
        if not flat:
            failures.append("memory grows over the second half")
    if len(rows) < args.battles:
        failures.append(f"only {len(rows)} of {args.battles} battles were played")
    for f in failures:
        print(f"soak: FAILED: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
