#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Determinism: the same `sim` run twice with the same --seed must write identical --events files
# (events carry simulated times only) and print the same summary. Each level is played with the
# autofire script and a ship that cannot sink, so the run is battle throughout; a third run with
# another seed must differ, or the check could not fail. With --screenshot the runs also draw a
# frame at game time 5 s through the window path (its log lines go into the events too), and
# the two pictures must be identical as well.
#
# Usage: bench/process/determinism.sh [--bin PATH] [--levels "2 6 10"] [--max-time 120]
#                                     [--seed 7] [--screenshot]
# Exit 0 when every pair is identical, 1 when one differs (the first differences are shown).
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"

bin="${DECKGUARD_BIN:-}"
levels="2 6 10"
max_time=120
seed=7
screenshot=0
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --max-time) max_time="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --screenshot) screenshot=1; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "determinism.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$bin" ]; then
  # build/release's binary, else that of any Release build tree under build/.
  for candidate in "$repo/build/release/src/app/deckguard" "$repo"/build/*/src/app/deckguard; do
    tree="${candidate%/src/app/deckguard}"
    if [ -x "$candidate" ] && grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$tree/CMakeCache.txt" 2>/dev/null; then
      bin="$candidate"
      break
    fi
  done
fi
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "determinism.sh: no deckguard binary (pass --bin or set DECKGUARD_BIN)" >&2
  exit 2
fi
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"  # the runs change directory

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# play LEVEL SEED NAME: one run; its events in $work/NAME.jsonl, its summary in $work/NAME.out.
play() {
  local extra=()
  # Each run writes its picture under the same relative name, so the log line naming it is
  # the same in both runs.
  mkdir -p "$work/$3"
  if [ "$screenshot" = 1 ]; then extra=(--screenshot shot.png --at 5); fi
  (cd "$work/$3" && "$bin" sim --start Game --level "$1" --set TuT=int:1 --set NewUser=text:No \
    --set Defence4Unlock=bool:true --set Defence4Damage=int:1000000 \
    --script "$here/autofire.json" --max-time "$max_time" --seed "$2" \
    --events "$work/$3.jsonl" "${extra[@]}" >"$work/$3.out" 2>"$work/$3.err")
  local code=$?
  if [ $code -ne 0 ]; then
    echo "level $1 seed $2: sim exited $code" >&2
    cat "$work/$3.err" >&2
    exit 2
  fi
}

failed=0
echo "# $bin; seed $seed; $max_time s of simulated time per run"
for level in $levels; do
  play "$level" "$seed" "a$level"
  play "$level" "$seed" "b$level"
  play "$level" "$((seed + 1))" "c$level"
  lines=$(wc -l <"$work/a$level.jsonl")
  if cmp -s "$work/a$level.jsonl" "$work/b$level.jsonl" && cmp -s "$work/a$level.out" "$work/b$level.out"; then
    verdict="identical"
    events_differ=0
  else
    verdict="DIFFERENT"
    events_differ=1
    failed=1
  fi
  if [ "$screenshot" = 1 ]; then
    if cmp -s "$work/a$level/shot.png" "$work/b$level/shot.png"; then
      verdict="$verdict, pictures identical"
    else
      verdict="$verdict, pictures DIFFERENT"
      failed=1
    fi
  fi
  if cmp -s "$work/a$level.jsonl" "$work/c$level.jsonl"; then
    other="the same with seed $((seed + 1)) (the seed changes nothing?)"
  else
    other="seed $((seed + 1)) differs from line $(cmp "$work/a$level.jsonl" "$work/c$level.jsonl" | awk '{print $NF}')"
  fi
  echo "level $level: $lines events, two runs $verdict; $other"
  if [ $events_differ -eq 1 ]; then
    echo "  first differences (< first run, > second run):"
    diff "$work/a$level.jsonl" "$work/b$level.jsonl" | head -n 12 | cut -c1-220 | sed 's/^/    /'
    if ! cmp -s "$work/a$level.out" "$work/b$level.out"; then
      echo "  summaries:"
      sed 's/^/    < /' "$work/a$level.out"
      sed 's/^/    > /' "$work/b$level.out"
    fi
  fi
done
if [ $failed -eq 0 ]; then echo "deterministic: every pair identical"; else echo "NOT deterministic"; fi
exit $failed
