#!/usr/bin/env bash
# Builds the .zil reader fuzz target with clang (libFuzzer, ASan, UBSan) and
# its seed corpus. Usage: tests/fuzz/build.sh OUT_DIR
# Then run: OUT_DIR/zil_fuzz OUT_DIR/corpus -max_total_time=300
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$ROOT/build-fuzz}
command -v clang++ >/dev/null || { echo "fuzz: clang++ not found, nothing built"; exit 0; }
mkdir -p "$OUT/corpus"
SOURCES=(
  engine/ImageListFile.cpp engine/ZorvaImageList.cpp engine/ZorvaScreen.cpp engine/ZorvaRenderer.cpp
  platform/BmpCodec.cpp platform/PngCodec.cpp platform/Cp1251.cpp platform/GraphicsDevice.cpp
  platform/MessageBox.cpp platform/Headless.cpp platform/Application.cpp platform/Clock.cpp platform/VirtualKeys.cpp
)
FLAGS=(-std=c++20 -O1 -g -I"$ROOT" $(pkg-config --cflags sdl2 libpng))
LIBS=($(pkg-config --libs sdl2 libpng))
cd "$ROOT"
clang++ "${FLAGS[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  tests/fuzz/ZilReader_fuzz.cpp "${SOURCES[@]}" "${LIBS[@]}" -o "$OUT/zil_fuzz"
clang++ "${FLAGS[@]}" tests/fuzz/SeedCorpus.cpp engine/ImageListFile.cpp platform/Cp1251.cpp \
  platform/PngCodec.cpp platform/BmpCodec.cpp "${LIBS[@]}" -o "$OUT/zil_seeds"
"$OUT/zil_seeds" "$OUT/corpus"
echo "fuzz: built $OUT/zil_fuzz with $(ls "$OUT/corpus" | wc -l) seeds"
