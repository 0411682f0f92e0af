#!/usr/bin/env bash
# Starts the real program on a virtual X display, lets it run, takes a
# screenshot, checks the window is there and not blank, then closes it.
set -euo pipefail
GAME="$1"      # path to the tidewick program
OUT="$2"       # where the screenshot goes (.xwd)
RUNDIR=$(dirname "$GAME")
unset SDL_VIDEODRIVER SDL_AUDIODRIVER TIDEWICK_HEADLESS
export SDL_AUDIODRIVER=dummy

WORK=$(mktemp -d)
# Xvfb picks a free display itself and says which: a display another test
# already uses is never shared.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT
for _ in $(seq 100); do [[ -s "$WORK/display" ]] && break; sleep 0.1; done
[[ -s "$WORK/display" ]] || { echo "smoke: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
for d in Data Sounds wdata; do [[ -e "$RUNDIR/$d" ]] && ln -s "$(cd "$RUNDIR" && pwd)/$d" "$WORK/$d"; done
(cd "$WORK" && exec "$(cd "$RUNDIR" && pwd)/$(basename "$GAME")") &
GAMEPID=$!
# About 3 s in, the title picture of the intro is fading in.
sleep "${SMOKE_SECONDS:-3}"

if ! kill -0 $GAMEPID 2>/dev/null; then
  echo "smoke: the game exited early"; wait $GAMEPID || true; exit 1
fi
xwininfo -name Tidewick >/dev/null || { echo "smoke: no window named Tidewick"; exit 1; }
GEOM=$(xwininfo -name Tidewick | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
[[ "$GEOM" == "800x600" ]] || { echo "smoke: window is $GEOM, not 800x600"; exit 1; }
# A busy machine draws the intro late: look again for up to 20 s before calling the window blank.
DISTINCT=0
for _ in $(seq 20); do
  xwd -silent -name Tidewick -out "$OUT"
  [[ -f "$RUNDIR/Data/data1.zil" ]] || break
  # A blank window's pixels are all one value; count distinct 4-byte words past the header.
  DISTINCT=$(tail -c 1920000 "$OUT" | od -An -v -tx4 -w4 | sort -u | wc -l)
  [[ "$DISTINCT" -gt 50 ]] && break
  sleep 1
done
SIZE=$(stat -c %s "$OUT")
echo "smoke: window $GEOM, screenshot $OUT ($SIZE bytes)"
if [[ -f "$RUNDIR/Data/data1.zil" ]]; then
  [[ "$DISTINCT" -gt 50 ]] || { echo "smoke: the screenshot is blank"; exit 1; }
  echo "smoke: $DISTINCT distinct pixel values"
fi
# Close the window as the window system would (SIGTERM becomes a quit request).
kill -TERM $GAMEPID
for _ in $(seq 50); do kill -0 $GAMEPID 2>/dev/null || break; sleep 0.1; done
if kill -0 $GAMEPID 2>/dev/null; then echo "smoke: the game did not close"; kill -9 $GAMEPID; exit 1; fi
wait $GAMEPID
echo "smoke: closed cleanly"
