#!/usr/bin/env bash
# CPU of a game at rest: the game on its home screen with nothing moving, against the bare
# SDL program of bench/ waiting for events, side by side in one run, under SDL's offscreen
# driver and under an X server (Xvfb). Each program is started, left to settle, then its CPU
# time (every thread, from /proc/PID/task/*/schedstat) is read over the measured window.
# Target: the game at most 1.2 times the bare program.
# Usage: bench/rest.sh [SECONDS] [SETTLE]   (builds the release preset with benchmarks first)
seconds="${1:-10}"
settle="${2:-4}"
source "$(dirname "$0")/common.sh"
data="$work/data"
mkdir -p "$data"

# Nanoseconds on the CPU of every live thread of a process, and of its SDL audio threads
# (the mixer playing the home screen's music: work a bare program has none of).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
audio_ns() {
  local t s=0
  for t in /proc/"$1"/task/*; do
    case "$(cat "$t/comm" 2>/dev/null)" in SDLAudio*) s=$((s + $(awk '{print $1}' "$t/schedstat"))) ;; esac
  done
  echo "$s"
}

# Starts "$@", lets it settle, prints its CPU microseconds over the window (all threads, then
# the audio threads), ends it.
rest_cpu() {
  "$@" >/dev/null 2>&1 &
  local pid=$! a b c d
  sleep "$settle"
  a=$(cpu_ns "$pid")
  c=$(audio_ns "$pid")
  sleep "$seconds"
  b=$(cpu_ns "$pid")
  d=$(audio_ns "$pid")
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(((b - a) / 1000)) $(((d - c) / 1000))"
}

measure() {
  local driver=$1
  export SDL_VIDEODRIVER=$driver
  # A first run fills the data folder (consent, first level): the rest measured is a
  # returning player's home screen.
  build/release/app/twinslide --data-dir "$data" --frames 30 >/dev/null 2>&1 || true
  local bare game audio
  read -r bare _ < <(rest_cpu build/release/bench/bare_sdl --wait)
  read -r game audio < <(rest_cpu build/release/app/twinslide --data-dir "$data")
  echo "driver $driver, ${seconds} s at rest after ${settle} s:"
  echo "  bare SDL waiting for events: ${bare} us of CPU"
  echo "  twinslide at rest:           ${game} us of CPU, of which ${audio} us its audio thread"
  awk -v g="$game" -v a="$audio" -v b="$bare" 'BEGIN {
    if (b > 0) printf "  ratio: %.2f, without the audio thread %.2f (target: at most 1.2)\n", g / b, (g - a) / b
    else printf "  ratio: the bare program used no CPU; the game used %d us, %d us without audio\n", g, g - a }'
}

measure offscreen
if start_xvfb; then
  measure x11
fi
