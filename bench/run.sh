#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
set -euo pipefail
BUILD=${1:-build}
for b in "$BUILD"/bench/*Bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.2
done
