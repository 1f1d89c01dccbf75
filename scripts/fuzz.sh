#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz preset and runs each fuzz target for SECONDS, all at once, each on a copy of
# its committed seed corpus (fuzz/corpus/<target>/) so new inputs stay out of the checkout.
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
  sudo apt-get install -y clang-14 libclang-rt-14-dev
fi

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(level monsters animator layout particles script store time_answer)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j8 --target "${targets[@]/#/fuzz_}"

findings=build/fuzz/findings
mkdir -p "$findings"
pids=()
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus" "$findings/$target"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/$target/" "$corpus" >"$findings/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    result="clean"
  else
    result="FOUND A FAULT (see $findings/${targets[$i]}.log)"
    status=1
  fi
  runs=$(grep -o 'Done [0-9]* runs' "$findings/${targets[$i]}.log" | tail -1 || true)
  echo "${targets[$i]}: ${seconds}s, ${runs:-no run count}, $result"
done
exit $status
