#!/usr/bin/env bash
# Runs every benchmark binary the build produced and prints its figures.
set -euo pipefail
BUILD_DIR=${1:-build}
shopt -s nullglob
found=0
for bench in "$BUILD_DIR"/bench/bench_*; do
  [ -x "$bench" ] || continue
  found=1
  echo "== $(basename "$bench")"
  "$bench"
done
if [ $found -eq 0 ]; then
  echo "run-benchmarks: no benchmarks built yet"
fi
