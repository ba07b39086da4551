# Sourced by the timing scripts of bench/: builds the release preset with the benchmarks,
# gives a scratch folder ($work) that goes at exit, and starts an X server on a free display
# for the runs under X.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DTWINSLIDE_BENCH=ON >/dev/null
cmake --build --preset release --target twinslide bare_sdl >/dev/null
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work=$(mktemp -d)
xvfb=""
bench_cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap bench_cleanup EXIT

# Starts Xvfb on the first free display and exports DISPLAY once it answers; false (with a
# line saying so) when Xvfb is not installed.
start_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb not found (scripts/install-deps installs it): offscreen only"
    return 1
  fi
  local display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$display"
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
