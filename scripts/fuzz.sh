#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz preset and runs each fuzz target for SECONDS, FUZZ_JOBS targets at a time
# (4 unless set), at low priority (nice), each on a copy of its committed seed corpus
# (fuzz/corpus/<target>/) so new inputs stay out of the checkout.
# Usage: scripts/fuzz.sh SECONDS [target...]   (targets: see fuzz/CMakeLists.txt; default all)
# Crashes are written to build/fuzz/findings/<target>/; logs to build/fuzz/findings/<target>.log.
# Not run in CI (docs/fuzzing.md).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [target...]" >&2
  exit 2
fi
seconds=$1
shift

# The fuzz build needs clang and its libFuzzer runtime; the players' install does not.
if ! command -v clang++-14 >/dev/null || ! dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get install -y clang-14 libclang-rt-14-dev
  else
    sudo apt-get install -y clang-14 libclang-rt-14-dev
  fi
fi
jobs=${FUZZ_JOBS:-4}

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(level monsters animator layout particles script store time_answer)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j6 --target "${targets[@]/#/fuzz_}"

findings=build/fuzz/findings
mkdir -p "$findings"

# One target: its run, then its line (target, seconds, runs, result).
run_target() {
  local target=$1 corpus=build/fuzz/corpus/$1 result runs
  mkdir -p "$corpus" "$findings/$target"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  if nice -n 10 build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
      -artifact_prefix="$findings/$target/" "$corpus" >"$findings/$target.log" 2>&1; then
    result="clean"
  else
    result="FOUND A FAULT (see $findings/$target.log)"
  fi
  runs=$(grep -o 'Done [0-9]* runs' "$findings/$target.log" | tail -1 || true)
  echo "$target: ${seconds}s, ${runs:-no run count}, $result" >"$findings/$target.result"
  [[ $result == clean ]]
}

status=0
pids=()
names=()
for target in "${targets[@]}"; do
  # At most `jobs` targets at once: wait for the oldest before starting another.
  if [[ ${#pids[@]} -ge $jobs ]]; then
    wait "${pids[0]}" || status=1
    cat "$findings/${names[0]}.result"
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
  run_target "$target" &
  pids+=($!)
  names+=("$target")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$findings/${names[$i]}.result"
done
exit $status
