#!/usr/bin/env bash
# Builds every fuzz target and runs each for SECONDS (default 600), two at a
# time on a two-core machine, starting them a little apart. Usage:
#   tests/fuzz/run-all.sh [SECONDS] [OUT_DIR]      (FUZZ_ONLY="A B" runs only those;
#   FUZZ_NO_BUILD=1 runs what OUT_DIR already holds)
# Each target starts from its committed seeds (tests/fuzz/corpus/<Name>/) plus
# what earlier runs found (OUT_DIR/found/<Name>/); crashes land in
# OUT_DIR/artifacts/<Name>/. Prints one line per target: runs, runs a second,
# corpus size and crashes; exits 1 when any target crashed.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SECONDS_EACH=${1:-600}
OUT=${2:-$ROOT/build-fuzz}
PARALLEL=${FUZZ_PARALLEL:-$(nproc)}
if [[ "${FUZZ_NO_BUILD:-0}" != 1 ]]; then
  "$ROOT/tests/fuzz/build.sh" "$OUT" >/dev/null || { echo "fuzz: build failed"; exit 1; }
fi
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

targets=()
for program in "$OUT"/fuzz/*_fuzz; do
  name=$(basename "$program" _fuzz)
  if [[ -n "${FUZZ_ONLY:-}" && " $FUZZ_ONLY " != *" $name "* ]]; then continue; fi
  targets+=("$name")
done

run_one() {
  local name=$1
  mkdir -p "$OUT/found/$name" "$OUT/artifacts/$name" "$OUT/logs"
  # Absolute paths: a target may change its working folder to reach the game's data.
  nice "$OUT/fuzz/${name}_fuzz" "$OUT/found/$name" "$ROOT/tests/fuzz/corpus/$name" \
    -max_total_time="$SECONDS_EACH" -print_final_stats=1 -artifact_prefix="$OUT/artifacts/$name/" \
    >"$OUT/logs/$name.log" 2>&1
}

running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if ((running >= PARALLEL)); then wait -n; running=$((running - 1)); else sleep 5; fi
done
wait

status=0
printf '%-14s %12s %10s %8s %8s\n' target runs runs/s corpus crashes
for name in "${targets[@]}"; do
  log="$OUT/logs/$name.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  corpus=$(ls "$OUT/found/$name" | wc -l)
  crashes=$(ls "$OUT/artifacts/$name" | wc -l)
  printf '%-14s %12s %10s %8s %8s\n' "$name" "${runs:-?}" "${rate:-?}" "$corpus" "$crashes"
  if ((crashes > 0)) || ! grep -q 'Done [0-9]* runs' "$log"; then status=1; fi
done
exit $status
