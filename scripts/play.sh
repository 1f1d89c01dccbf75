#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the release preset and starts the game in a window, with
# our time service on loopback for the daily calendar (stopped with the game). Give
# --time-url to use another service instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target deckguard deckguard-timeservice

game=build/release/src/app/deckguard
for arg in "$@"; do
  case "$arg" in --time-url | --time-url=*) exec "$game" play "$@" ;; esac
done

folder=$(mktemp -d)
build/release/tools/timeservice/deckguard-timeservice --port-file "$folder/port" --exit-with-parent >/dev/null &
service=$!
trap 'kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; rm -rf "$folder"' EXIT
for _ in $(seq 100); do
  [ -s "$folder/port" ] && break
  kill -0 "$service" 2>/dev/null || break
  sleep 0.05
done
if [ -s "$folder/port" ]; then
  "$game" play --time-url "http://127.0.0.1:$(cat "$folder/port")/Time.php" "$@"
else
  echo "play.sh: the time service did not start; playing without it (the calendar stays hidden)" >&2
  "$game" play "$@"
fi
