#!/usr/bin/env bash
# The program as it ships replays the kept runs to their kept reports byte for
# byte: the score server verifies runs with this build, whichever build played
# them.
#   kept_runs.sh TIDEWICK FIXTURES_FOLDER NAME...
set -euo pipefail
GAME_BIN=$(realpath "$1")
FIXTURES=$(realpath "$2")
shift 2
DATA=$(dirname "$GAME_BIN")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for d in Data Sounds wdata; do ln -s "$DATA/$d" "$WORK/$d"; done
failed=0
for name in "$@"; do
  status=0
  (cd "$WORK" && TIDEWICK_HEADLESS=1 SDL_AUDIODRIVER=dummy \
    "$GAME_BIN" --verify "$FIXTURES/$name.run" --report "$WORK/$name.json") || status=$?
  if [[ $status -ne 0 ]]; then
    echo "$name: the replay ended with status $status"
    failed=1
  elif ! cmp -s "$WORK/$name.json" "$FIXTURES/$name.report.json"; then
    echo "$name: the report differs from the kept one"
    diff <(tr ',' '\n' <"$FIXTURES/$name.report.json") <(tr ',' '\n' <"$WORK/$name.json") || true
    failed=1
  else
    echo "$name: the same report"
  fi
done
exit $failed
