#!/usr/bin/env bash
# Runs the program with no display at all and checks its exit code and what
# it printed (stdout and stderr together).
# Usage: run-without-display.sh EXIT_CODE REGEX PROGRAM [ARGS...]
set -uo pipefail
want=$1 pattern=$2
shift 2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home" \
      RADOVARU_HOME="$home/r" "$@" 2>&1)
code=$?
if [ "$code" -ne "$want" ]; then
  echo "exit code $code, expected $want; output:"; echo "$out"; exit 1
fi
echo "$out" | grep -Ezq -- "$pattern" || { echo "output does not match $pattern:"; echo "$out"; exit 1; }
