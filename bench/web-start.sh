#!/usr/bin/env bash
# Load to first frame of the web game against a bare SDL page, in headless Chromium (see
# bench/web-start.mjs). Builds the web pages first (scripts/web --build).
# Usage: bench/web-start.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web --build >/dev/null
(cd web/test && npm ci --no-audit --no-fund --silent)
exec node bench/web-start.mjs "${1:-15}"
