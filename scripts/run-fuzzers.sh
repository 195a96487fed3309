#!/usr/bin/env bash
# Runs each fuzz target for a bounded time on its seed corpus.
set -euo pipefail
BUILD_DIR=${1:-build-fuzz}
SECONDS_EACH=${2:-60}
shopt -s nullglob
for fuzzer in "$BUILD_DIR"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds="fuzz/corpus/${name#fuzz_}"
  work="$BUILD_DIR/fuzz/corpus-$name"
  mkdir -p "$work"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  echo "== $name for ${SECONDS_EACH}s"
  "$fuzzer" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -max_len=65536 "$work"
done
