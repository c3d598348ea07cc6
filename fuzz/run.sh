#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30).
# Usage: fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-30}
shift || true
BUILD=build-fuzz
CC=clang CXX=clang++ cmake -S . -B $BUILD -DRADOVARU_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build $BUILD --target fuzzers -j "$(nproc)" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in $BUILD/fuzz/*Fuzzer; do targets+=("$(basename "$f")"); done
fi
status=0
for t in "${targets[@]}"; do
  seeds=fuzz/corpus/${t%Fuzzer}
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/ 2>/dev/null || true
  # The saved pages of the import tests seed the page target too.
  [ "$t" = WebPageFuzzer ] && cp tests/data/webimport/*.html tests/data/webimport/*.mhtml "$work"/
  log=$BUILD/$t.log
  if ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen \
     "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=4096 \
     -max_len=65536 -print_final_stats=1 -artifact_prefix="$BUILD/$t-" "$work" >"$log" 2>&1; then
    execs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz $t: ok, ${execs:-?} executions in ${SECONDS_EACH}s"
  else
    echo "fuzz $t: FAILED (log $log)"; tail -30 "$log"; status=1
  fi
  rm -rf "$work"
done
exit $status
