#!/usr/bin/env bash
# Launch to first presented frame: the game against a bare SDL program that opens the same
# window and presents one frame, run alternately in one run so all see the same machine, under
# SDL's offscreen driver and under an X server (Xvfb, when installed), and for the game with a
# fresh data folder (a first start: the store is made, the consent panel shows) as well as a
# populated one (progress, settings and a log from earlier play, as a player's is).
#
# A GL driver compiles its shaders at the first present that needs them. The bare program
# presents a cleared frame; `bare_sdl --draw` also draws blended, tinted textures as the
# game's first frame does (a smoothed picture, plain and turned, and a text's unsmoothed
# texture; the game's rectangles are a white texture too), so the game's lead over it is what
# the game itself adds to a launch.
# Usage: bench/launch.sh [RUNS]   (builds the release preset with benchmarks first)
runs="${1:-20}"
source "$(dirname "$0")/common.sh"

drivers=(offscreen)
if start_xvfb; then
  drivers+=(x11)
fi

game=build/release/app/twinslide
# A populated data folder: the first level won, a setting changed, the log and analytics
# written, as after a first session.
populated="$work/populated"
printf '%s\n' "at 10 click 375 635" "at 30 key return" "at 70 key right" "at 170 key escape" \
  "at 200 quit" >"$work/play.txt"
SDL_VIDEODRIVER=offscreen "$game" --data-dir "$populated" --script "$work/play.txt" \
  --frames 400 >/dev/null 2>&1

# Each run: from just before the program is started to the first frame it presents, both
# read from the wall clock (the programs print the time right after that present), in us.
first_frame() {
  local start end
  start=$(date +%s%N)
  end=$("$@" --report-first-frame 2>/dev/null | awk '/^first frame/ {print $3}')
  [ -n "$end" ] || { echo "no first frame from: $*" >&2; exit 1; }
  echo $(((end - start) / 1000))
}

echo "runs: $runs of each, alternating; median launch to first presented frame"
for driver in "${drivers[@]}"; do
  export SDL_VIDEODRIVER=$driver
  bare=() drawn=() fresh=() kept=()
  for ((i = 0; i < runs; i++)); do
    bare+=("$(first_frame build/release/bench/bare_sdl)")
    drawn+=("$(first_frame build/release/bench/bare_sdl --draw)")
    rm -rf "$work/fresh"
    fresh+=("$(first_frame "$game" --data-dir "$work/fresh" --frames 2)")
    kept+=("$(first_frame "$game" --data-dir "$populated" --frames 2)")
  done
  b=$(median "${bare[@]}")
  d=$(median "${drawn[@]}")
  f=$(median "${fresh[@]}")
  k=$(median "${kept[@]}")
  awk -v drv="$driver" -v b="$b" -v d="$d" -v f="$f" -v k="$k" 'BEGIN {
    printf "%s: bare SDL %d us, bare SDL drawing %d us\n", drv, b, d
    printf "  game, fresh data folder:     %6d us  ratio %.2f to bare, %.2f to bare drawing; adds %+d us\n", f, f / b, f / d, f - d
    printf "  game, populated data folder: %6d us  ratio %.2f to bare, %.2f to bare drawing; adds %+d us\n", k, k / b, k / d, k - d
  }'
done
echo "target: at most 1.2 times the bare program"
