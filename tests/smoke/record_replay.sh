#!/usr/bin/env bash
# Records a live session of the real program under a virtual X display,
# driven by xdotool, then replays the recording headless: both reports must
# be the same byte for byte. Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
GAME="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"   # the tidewick program
RUNDIR=$(dirname "$GAME")
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "record_replay: Xvfb or xdotool missing"; exit 77; }
unset SDL_VIDEODRIVER TIDEWICK_HEADLESS
export SDL_AUDIODRIVER=dummy

WORK=$(mktemp -d)
XVFB=""
GAMEPID=""
cleanup() {
  [[ -n "$GAMEPID" ]] && kill -9 "$GAMEPID" 2>/dev/null || true
  [[ -n "$XVFB" ]] && kill "$XVFB" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Xvfb picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 100); do [[ -s "$WORK/display" ]] && break; sleep 0.1; done
[[ -s "$WORK/display" ]] || { echo "record_replay: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"

for d in Data Sounds wdata; do [[ -e "$RUNDIR/$d" ]] && ln -s "$RUNDIR/$d" "$WORK/$d"; done
# With TIDEWICK_TICK_RATE=1 the game says every 120 ticks how many it has run:
# the steps below wait for ticks, not seconds, however slow the machine is.
(cd "$WORK" && TIDEWICK_TICK_RATE=1 exec "$GAME" --record recording.txt --report live.json 2>"$WORK/ticks.log") &
GAMEPID=$!

# SDL may replace its first window when the renderer starts: take a window
# only once it has stayed long enough to be measured.
WINDOW=""
LEFT=""
TOP=""
for _ in $(seq 150); do
  sleep 0.2
  WINDOW=$(xdotool search --onlyvisible --pid "$GAMEPID" --name '^Tidewick$' 2>/dev/null | tail -n1) || true
  [[ -n "$WINDOW" ]] || continue
  INFO=$(xwininfo -id "$WINDOW" 2>/dev/null) || continue
  LEFT=$(awk '/Absolute upper-left X:/{print $4}' <<<"$INFO")
  TOP=$(awk '/Absolute upper-left Y:/{print $4}' <<<"$INFO")
  [[ -n "$LEFT" && -n "$TOP" ]] && break
done
[[ -n "$LEFT" && -n "$TOP" ]] || { echo "record_replay: no window named Tidewick"; exit 1; }
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
# Waits until the game has run at least $1 ticks.
wait_ticks() {
  for _ in $(seq 1200); do
    local done_ticks
    done_ticks=$(awk '/ in all$/{n=$(NF-2)} END{print n+0}' "$WORK/ticks.log")
    ((done_ticks >= $1)) && return 0
    sleep 0.1
  done
  echo "record_replay: the game did not reach tick $1"; exit 1
}
# Moves the pointer to a point of the window's client area.
point() { xdotool mousemove $((LEFT + $1)) $((TOP + $2)); }
point 400 300

# The logo runs 485 ticks; then the name page, the main menu and the options.
wait_ticks 600
xdotool type --delay 50 "Ann"
xdotool key Return
wait_ticks 720
point 540 204
wait_ticks 840
xdotool click 1
wait_ticks 960
point 484 267
wait_ticks 1080
xdotool click 1
wait_ticks 1200
point 244 424
wait_ticks 1320
xdotool click 1
wait_ticks 1440
xdotool key Escape
wait_ticks 1560
# A close request, as the window system sends it.
kill -TERM "$GAMEPID"
for _ in $(seq 100); do kill -0 "$GAMEPID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAMEPID" 2>/dev/null; then echo "record_replay: the game did not close"; exit 1; fi
wait "$GAMEPID" || { echo "record_replay: the live session failed"; exit 1; }
GAMEPID=""

echo "record_replay: recording:"; cat "$WORK/recording.txt"
echo "record_replay: live report: $(cat "$WORK/live.json")"
grep -q '^seed ' "$WORK/recording.txt" || { echo "record_replay: no seed line"; exit 1; }
# The input reached the game: the name was taken and the music turned off in the options.
grep -q '"player":"Ann"' "$WORK/live.json" || { echo "record_replay: the typed name did not reach the game"; exit 1; }
grep -q '"music":null' "$WORK/live.json" || { echo "record_replay: the options click did not reach the game"; exit 1; }
grep -q ' quit$' "$WORK/recording.txt" || { echo "record_replay: the close request was not recorded"; exit 1; }

# The replay starts from the settings the live session started from: none.
mv "$WORK/Config.cfg" "$WORK/live.cfg"
(cd "$WORK" && "$GAME" --input recording.txt --report replay.json)
echo "record_replay: replay report: $(cat "$WORK/replay.json")"
cmp "$WORK/live.json" "$WORK/replay.json" || { echo "record_replay: the reports differ"; exit 1; }
cmp "$WORK/live.cfg" "$WORK/Config.cfg" || { echo "record_replay: the settings files differ"; exit 1; }
echo "record_replay: the replay ends where the live session ended"
