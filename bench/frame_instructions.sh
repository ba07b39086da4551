#!/usr/bin/env bash
# Instructions of a frame's logic (headless, no drawing) under callgrind, per phase: the home
# screen at rest, the game screen at rest, the frames of a move. Target: at most 100k each.
# Usage: bench/frame_instructions.sh [FRAMES]   (builds the release preset with benchmarks)
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-60}"
cmake --preset release -DTWINSLIDE_BENCH=ON >/dev/null
cmake --build --preset release --target frame_instructions >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg.%p" \
  build/release/bench/frame_instructions "$frames" >/dev/null 2>"$out/log"
for part in "$out"/cg.*; do
  phase=$(awk '/^desc: Trigger: Client Request: / {print $5}' "$part")
  [ -n "$phase" ] || continue
  ir=$(awk '/^summary:/ {print $2}' "$part")
  awk -v p="$phase" -v ir="$ir" -v f="$frames" \
    'BEGIN { printf "%-10s %9.0f instructions a frame (target: at most 100000)\n", p, ir / f }'
done
