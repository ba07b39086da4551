#!/usr/bin/env bash
# Launch to exit after one frame: the game (--frames 1) against the bare SDL program of
# bench/ (which opens the same window, presents one frame and quits), run alternately in one
# run, under SDL's offscreen driver and under an X server (Xvfb), on a fresh data folder and
# on a populated one. Target: the game at most 1.3 times the bare program. As in launch.sh,
# `bare_sdl --draw` also draws what the game's first frame needs, so a software GL driver
# compiles (and at exit frees) the same shaders: the game's lead over it is its own.
# Usage: bench/exit.sh [RUNS]   (builds the release preset with benchmarks first)
runs="${1:-20}"
source "$(dirname "$0")/common.sh"

# Microseconds from start to exit.
lifetime() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

measure() {
  local driver=$1 kind=$2 game=() bare=() drawn=() i data
  export SDL_VIDEODRIVER=$driver
  data="$work/populated"
  for ((i = 0; i < runs; i++)); do
    if [ "$kind" = fresh ]; then
      data="$work/fresh-$driver-$i"
    fi
    bare+=("$(lifetime build/release/bench/bare_sdl)")
    drawn+=("$(lifetime build/release/bench/bare_sdl --draw)")
    game+=("$(lifetime build/release/app/twinslide --data-dir "$data" --frames 1)")
  done
  local g b d
  g=$(median "${game[@]}")
  b=$(median "${bare[@]}")
  d=$(median "${drawn[@]}")
  echo "driver $driver, $kind data folder, $runs runs, launch to exit after one frame:"
  echo "  bare SDL: median ${b} us; bare SDL drawing: ${d} us; twinslide: median ${g} us"
  awk -v g="$g" -v b="$b" -v d="$d" 'BEGIN {
    printf "  ratio: %.2f to bare, %.2f to bare drawing (target: at most 1.3); adds %+d us\n",
      g / b, g / d, g - d }'
}

mkdir -p "$work/populated"
SDL_VIDEODRIVER=offscreen build/release/app/twinslide --data-dir "$work/populated" --frames 60 \
  >/dev/null 2>&1 || true
measure offscreen fresh
measure offscreen populated
if start_xvfb; then
  measure x11 fresh
  measure x11 populated
fi
