#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Memory over many in-battle restarts: does a long process grow?

A headless `sim` of level 3 (autofire) pauses the battle and presses the pause panel's
restart button again and again (`PauseGame`, then `RestartCurrentLevel_Pause`), each restart
building the battle screen anew. The run is made twice, with N/10 and with N restarts; the
difference of the two peak RSS figures (the kernel's high-water mark, from wait4) is what the
last nine tenths of the restarts added. Target: at most 1 MiB (flat; nothing kept per
restart). With --window the same runs keep a hidden 1920x1080 window (`--screenshot` at the
end) under the offscreen driver, so the window's atlas and textures count too.

Usage: bench/process/restart_growth.py [--bin PATH] [--restarts 2000] [--window]
"""

import argparse
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import proclib as pl  # noqa: E402

TARGET_MIB = 1.0


def script(restarts, path):
    actions = [{"t": 0, "autofire": True}]
    for _ in range(restarts):
        actions += [{"t": 0.5, "click": "PauseGame"}, {"t": 0.5, "click": "RestartCurrentLevel_Pause"}]
    with open(path, "w") as f:
        json.dump(actions, f)


def peak(binary, restarts, tmp, window):
    path = os.path.join(tmp, f"restart-{restarts}.json")
    script(restarts, path)
    data = os.path.join(tmp, f"data-{restarts}")
    # Each restart shows the battle for 0.5 s of game time; the run ends soon after the last.
    events = os.path.join(tmp, f"events-{restarts}.jsonl")
    extra = ["--data", data, "--until", "result", "--events", events]
    env = pl.OFFSCREEN_ENV if window else {}
    # A restart (the panel, the restart, the screen built again) takes under 3 s of real time.
    limit = restarts * 3 + 10
    if window:
        extra += ["--screenshot", os.path.join(tmp, "end.png"), "--at-real", f"{limit - 1:g}"]
    cmd = [binary, "sim", "--start", "Game", "--level", "3", *pl.RETURNING_PLAYER, "--script", path,
           "--max-time", f"{limit:g}", *extra]
    r = pl.run(cmd, env)
    if r.code not in (0, 3):
        sys.exit(f"{' '.join(cmd)} exited {r.code}:\n{r.stderr[-2000:]}")
    with open(events) as f:
        built = sum(1 for line in f if '"ev":"screen"' in line)
    if built < restarts + 1:
        sys.exit(f"only {built - 1} of {restarts} restarts happened")
    return r


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin")
    ap.add_argument("--restarts", type=int, default=2000)
    ap.add_argument("--window", action="store_true")
    args = ap.parse_args()
    binary = pl.find_binary(args.bin)
    print(f"# {binary} ({pl.build_type(binary)} build); {pl.machine_note()}")
    with tempfile.TemporaryDirectory() as tmp:
        few = peak(binary, max(1, args.restarts // 10), tmp, args.window)
        many = peak(binary, args.restarts, tmp, args.window)
    grown = (many.max_rss_kib - few.max_rss_kib) / 1024
    print(f"{args.restarts // 10} restarts: peak RSS {few.max_rss_kib / 1024:.1f} MiB ({few.wall:.1f} s); "
          f"{args.restarts} restarts: {many.max_rss_kib / 1024:.1f} MiB ({many.wall:.1f} s)")
    verdict = "meets" if grown <= TARGET_MIB else "MISSES"
    print(f"growth over the last {args.restarts - args.restarts // 10} restarts: {grown:.1f} MiB; "
          f"{verdict} the target of {TARGET_MIB:.0f} MiB")
    return 0 if verdict == "meets" else 1


if __name__ == "__main__":
    sys.exit(main())
