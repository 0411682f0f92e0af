#!/usr/bin/env bash
# A headless game ends when it is sent SIGTERM or SIGINT, as a program run
# from a script or a terminal should: nothing there reads a quit request.
#   headless_signal.sh TIDEWICK
set -euo pipefail
GAME_BIN=$(realpath "$1")
DATA=$(dirname "$GAME_BIN")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for d in Data Sounds wdata; do ln -s "$DATA/$d" "$WORK/$d"; done
for signal in TERM INT; do
  (cd "$WORK" && TIDEWICK_HEADLESS=1 SDL_AUDIODRIVER=dummy exec "$GAME_BIN") >/dev/null 2>&1 &
  pid=$!
  sleep 2
  kill -s "$signal" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    echo "the headless game did not end on SIG$signal"
    exit 1
  fi
  wait "$pid" || true
done
echo "the headless game ends on SIGTERM and SIGINT"
