#!/usr/bin/env bash
# The client's start-up figures, in one run (see bench/startup_bench.cpp):
#   launch to the grid shown with the web pages on, against a bare Qt window (target <= 3);
#   launch to the first request with the pages on, against them off (target <= 1.2);
#   resident memory with the pages on and off, the web engine's helpers apart.
#
# Usage: bench/startup_bench.sh [build-dir] [runs] [settle-ms]
#   build-dir: a GUI build with KESTROVA_BENCH=ON holding app/kestrova, bench/bare_window and
#              bench/startup_bench (default: build/gui)
#   runs:      launches of each program; medians are reported (default 9)
#   settle-ms: how long after the window shows the memory is read (default 6000)
# QT_QPA_PLATFORM picks the platform; without a display it is "offscreen".
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/gui}
runs=${2:-9}
settle=${3:-6000}
for program in app/kestrova bench/bare_window bench/startup_bench; do
  [[ -x $build/$program ]] || { echo "missing $build/$program: build it first" >&2; exit 2; }
done
if [[ -z ${QT_QPA_PLATFORM:-} && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec "$build/bench/startup_bench" "$build/app/kestrova" "$build/bench/bare_window" \
  "$here/sample" "$runs" "$settle"
