#!/usr/bin/env bash
# Kills the real game with SIGKILL at random moments while it saves its
# settings over and over, and checks after every kill that Config.cfg reads
# back whole: either the settings before a save or after it, never a mix,
# never empty. A temporary file left by a kill must be gone after the next save.
#   tests/crash/kill-while-saving.sh [RUN_DIR] [RUNS]
set -euo pipefail
RUN=$(cd "${1:-build/run}" && pwd)
RUNS=${2:-200}
GAME="$RUN/tidewick"
[[ -x "$GAME" ]] || { echo "kill-while-saving: $GAME is missing (build first)"; exit 2; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FOLDER="$WORK/game"
mkdir -p "$FOLDER"
for d in Data Sounds wdata; do ln -s "$RUN/$d" "$FOLDER/$d"; done
export TIDEWICK_HEADLESS=1 SDL_AUDIODRIVER=dummy

# First start: a player named Ann; the file then holds music on.
cat > "$WORK/first.txt" <<'SCRIPT'
seed 1
490 text "Ann"
+2 key press Return
SCRIPT
# From the main menu into the options; then, TOGGLES times, music switched
# over and Apply (a save each time) and back into the options.
make_toggles() {
  printf 'seed 1\n490 mouse move 540 204\n+3 click 540 204\n'
  for _ in $(seq "$1"); do
    printf '+8 mouse move 484 267\n+3 click 484 267\n+4 mouse move 244 424\n+3 click 244 424\n'
    printf '+8 mouse move 540 204\n+3 click 540 204\n'
  done
}
make_toggles 1 > "$WORK/one.txt"
make_toggles 40 > "$WORK/many.txt"

play() { (cd "$FOLDER" && "$GAME" --input "$1" --extra-ticks 5 >/dev/null 2>&1); }
play "$WORK/first.txt"
cp "$FOLDER/Config.cfg" "$WORK/music-on.cfg"
play "$WORK/one.txt"
cp "$FOLDER/Config.cfg" "$WORK/music-off.cfg"
if cmp -s "$WORK/music-on.cfg" "$WORK/music-off.cfg"; then
  echo "kill-while-saving: the options page's Apply did not change Config.cfg"; exit 1
fi

# How long the whole run of saves takes here, to spread the kills over it.
start=$(date +%s%N); play "$WORK/many.txt"; end=$(date +%s%N)
SPAN_MS=$(( (end - start) / 1000000 ))
cp "$WORK/music-on.cfg" "$FOLDER/Config.cfg"

old=0 new=0 bad=0 temps=0
for run in $(seq "$RUNS"); do
  before=$(cat "$FOLDER/Config.cfg" | md5sum)
  (cd "$FOLDER" && exec "$GAME" --input "$WORK/many.txt" >/dev/null 2>&1) &
  pid=$!
  sleep "$(awk -v s="$SPAN_MS" -v r="$RANDOM" 'BEGIN { printf "%.3f", (r / 32767.0) * s / 1000 }')"
  kill -9 $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  [[ -e "$FOLDER/Config.cfg.tmp" ]] && temps=$((temps + 1))
  if cmp -s "$FOLDER/Config.cfg" "$WORK/music-on.cfg" || cmp -s "$FOLDER/Config.cfg" "$WORK/music-off.cfg"; then
    after=$(cat "$FOLDER/Config.cfg" | md5sum)
    if [[ "$before" == "$after" ]]; then old=$((old + 1)); else new=$((new + 1)); fi
  else
    bad=$((bad + 1))
    echo "run $run: Config.cfg is neither the old nor the new settings ($(stat -c %s "$FOLDER/Config.cfg") bytes)"
    cp "$WORK/music-on.cfg" "$FOLDER/Config.cfg"
  fi
done

# The next save replaces the file and leaves no temporary file behind.
play "$WORK/one.txt"
leftover=no
[[ -e "$FOLDER/Config.cfg.tmp" ]] && leftover=yes
echo "kill-while-saving: $RUNS runs over ${SPAN_MS} ms of saving: $old old, $new new, $bad bad;" \
     "$temps kills left a temporary file; after the next save a temporary file remains: $leftover"
[[ $bad -eq 0 && $leftover == no ]]
