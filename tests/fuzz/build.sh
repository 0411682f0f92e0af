#!/usr/bin/env bash
# Builds every fuzz target (clang, libFuzzer, ASan + UBSan) and the game's data
# they read, in OUT_DIR (default build-fuzz). Usage: tests/fuzz/build.sh [OUT_DIR]
# The programs land in OUT_DIR/fuzz/; tests/fuzz/run-all.sh runs them.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$ROOT/build-fuzz}
# clang is needed only here: installed on first use.
command -v clang++ >/dev/null || "$ROOT/scripts/setup" fuzz
command -v clang++ >/dev/null || { echo "fuzz: clang++ not found, nothing built"; exit 0; }
# The content pipeline runs instrumented during the build: the same leak rules as the tests.
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEWICK_FUZZ=ON \
  -DTIDEWICK_TESTS=OFF -DTIDEWICK_BENCH=OFF "${LAUNCHER[@]}" >/dev/null
cmake --build "$OUT" -j "${FUZZ_JOBS:-$(nproc)}"
echo "fuzz: built $(ls "$OUT/fuzz" | tr '\n' ' ')"
