#!/usr/bin/env bash
# Launch to first presented frame: the game against a bare SDL program that opens the same
# window and presents one frame, run alternately in one run so both see the same machine.
# The data folder is kept between runs, as a player's is.
# Usage: bench/launch.sh [RUNS]   (builds the release preset with benchmarks first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
cmake --preset release -DTWINSLIDE_BENCH=ON >/dev/null
cmake --build --preset release --target twinslide bare_sdl >/dev/null
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Each run: from just before the program is started to the first frame it presents, both
# read from the wall clock (the programs print the time right after that present).
first_frame() {
  local start end
  start=$(date +%s%N)
  end=$("$@" --report-first-frame 2>/dev/null | awk '/^first frame/ {print $3}')
  echo $(((end - start) / 1000))
}
game=()
bare=()
for ((i = 0; i < runs; i++)); do
  bare+=("$(first_frame build/release/bench/bare_sdl)")
  game+=("$(first_frame build/release/app/twinslide --data-dir "$data" --frames 2)")
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
g=$(median "${game[@]}")
b=$(median "${bare[@]}")
echo "runs: $runs (SDL_VIDEODRIVER=$SDL_VIDEODRIVER)"
echo "bare SDL window, launch to first frame: median ${b} us"
echo "twinslide, launch to first frame:      median ${g} us"
awk -v g="$g" -v b="$b" 'BEGIN { printf "ratio: %.2f (target: at most 1.5)\n", g / b }'
