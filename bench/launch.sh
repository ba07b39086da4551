#!/usr/bin/env bash
# Launch to first presented frame: the game against a bare SDL program that opens the same
# window and presents one frame, run alternately in one run so both see the same machine.
# Usage: bench/launch.sh [RUNS]   (builds the release preset with benchmarks first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
cmake --preset release -DTWINSLIDE_BENCH=ON >/dev/null
cmake --build --preset release --target twinslide bare_sdl >/dev/null
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

game=()
bare=()
for ((i = 0; i < runs; i++)); do
  s=$(date +%s%N); build/release/bench/bare_sdl; e=$(date +%s%N); bare+=($(((e - s) / 1000)))
  s=$(date +%s%N); build/release/app/twinslide --data-dir "$data" --frames 1 2>/dev/null
  e=$(date +%s%N); game+=($(((e - s) / 1000)))
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
g=$(median "${game[@]}")
b=$(median "${bare[@]}")
echo "runs: $runs (SDL_VIDEODRIVER=$SDL_VIDEODRIVER)"
echo "bare SDL window, one frame: median ${b} us"
echo "twinslide, first frame:     median ${g} us"
awk -v g="$g" -v b="$b" 'BEGIN { printf "ratio: %.2f (target: at most 1.5)\n", g / b }'
