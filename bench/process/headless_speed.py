#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Headless battle speed: simulated seconds per wall-clock second of `deckguard sim`.

For each level three runs are timed, in --repeat interleaved rounds (medians are shown):
  start-up   `sim --max-time 0.05`: loading content and building the battle screen, a few frames;
  as played  the autofire script until the result tally (today the ship usually sinks in the
             first waves, so these battles are short and start-up weighs heavily);
  long       the autofire script with a ship that cannot sink, until the result or --max-time
             seconds: battle from start to end.
The long run's whole-process ratio, start-up included, is held against the target (200x real
time): it is the cautious figure. "battle only" takes each round's start-up run off both sides,
(T - t0) / (wall - wall0), by wall time and by CPU time; with start-up some 0.2 s and the battle
itself only a few tenths of a second, it is the noisier figure.

Usage: bench/process/headless_speed.py [--bin PATH] [--levels 2,6,10] [--max-time 300] [--repeat 5]
"""

import argparse
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import proclib as pl  # noqa: E402

STARTUP_TIME = 0.05
AS_PLAYED_CAP = 600.0
TARGET = 200.0
MIN_BATTLE_WALL = 0.02  # seconds beyond start-up below which the difference is mostly noise


def one(binary, level, script, max_time, extra):
    r = pl.run(pl.sim_command(binary, level, script, max_time, extra))
    if r.code not in (0, 3):
        sys.exit(f"level {level}: sim exited {r.code}:\n{r.stderr}")
    return r


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin")
    ap.add_argument("--levels", default="2,6,10")
    ap.add_argument("--max-time", type=float, default=300.0, help="cap of the long run, simulated seconds")
    ap.add_argument("--repeat", type=int, default=5)
    args = ap.parse_args()
    binary = pl.find_binary(args.bin)
    levels = [int(x) for x in args.levels.split(",") if x]

    print(f"# {binary} ({pl.build_type(binary)} build); {pl.machine_note()}")
    print(f"# medians of {args.repeat} interleaved rounds; ratio = simulated real time / wall time; "
          f"sim s = simulated real time to the result (or the cap)")
    header = (f"{'level':>5} | {'start-up':>8} | {'as played: sim s':>16} {'wall s':>6} {'ratio':>6} {'kills':>5} "
              f"{'result':>7} | {'long: sim s':>11} {'wall s':>6} {'ratio':>6} {'kills':>5} {'wave':>4} | "
              f"{'battle only':>11} {'by cpu':>6}")
    print(header)
    print("-" * len(header))
    worst = None
    for level in levels:
        rounds = []
        for _ in range(args.repeat):
            # One start-up, one as-played and one long run per round, so a burst of load on the
            # shared machine touches all three alike.
            rounds.append((one(binary, level, pl.IDLE_SCRIPT, STARTUP_TIME, []),
                           one(binary, level, pl.AUTOFIRE_SCRIPT, AS_PLAYED_CAP, ["--until", "result"]),
                           one(binary, level, pl.AUTOFIRE_SCRIPT, args.max_time,
                               [*pl.UNSINKABLE_SHIP, "--until", "result"])))
        played, long_ = rounds[-1][1].summary(), rounds[-1][2].summary()
        sim_p = float(played.get("realTime", 0.0))
        sim_l = float(long_.get("realTime", args.max_time))
        start_wall = pl.median([r[0].wall for r in rounds])
        played_wall = pl.median([r[1].wall for r in rounds])
        long_wall = pl.median([r[2].wall for r in rounds])
        whole = sim_l / long_wall
        # Per round: the long run less that round's start-up run, by wall time and by CPU time.
        beyond = [(r[2].wall - r[0].wall, r[2].cpu - r[0].cpu) for r in rounds]
        usable = [b for b in beyond if b[0] >= MIN_BATTLE_WALL and b[1] >= MIN_BATTLE_WALL]
        if usable:
            battle = f"{pl.median([(sim_l - STARTUP_TIME) / b[0] for b in usable]):>10.0f}x"
            battle_cpu = f"{pl.median([(sim_l - STARTUP_TIME) / b[1] for b in usable]):>5.0f}x"
        else:
            battle, battle_cpu = f"{'too short':>11}", f"{'':>6}"
        worst = whole if worst is None else min(worst, whole)
        print(f"{level:>5} | {start_wall * 1000:>6.0f}ms | {sim_p:>16.1f} {played_wall:>6.3f} {sim_p / played_wall:>5.0f}x "
              f"{played.get('kills', '?'):>5} {played.get('result', '?'):>7} | {sim_l:>11.1f} {long_wall:>6.3f} "
              f"{whole:>5.0f}x {long_.get('kills', '?'):>5} {long_.get('wave', '?'):>4} | {battle} {battle_cpu}")
    verdict = "meets" if worst >= TARGET else "MISSES"
    print(f"slowest long battle, start-up included: {worst:.0f}x real time; {verdict} the target of {TARGET:.0f}x")
    return 0 if verdict == "meets" else 1

if __name__ == "__main__":
    sys.exit(main())
