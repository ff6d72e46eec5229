#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Paints every screen of Quorvane into docs/screens/SCREEN.png (640 by 440 pixels) with
# `quorvane-archive render`, over the archive that ships with the program, as each screen
# looks when it opens. The README shows these pictures.
#
#   docs/render-screens.sh                      # builds quorvane-archive in build/ first
#   docs/render-screens.sh BUILD_DIR            # uses the quorvane-archive built in BUILD_DIR
#   docs/render-screens.sh BUILD_DIR OUT_DIR    # paints into OUT_DIR instead of docs/screens
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -gt 2 ]; then
  echo "usage: $0 [BUILD_DIR [OUT_DIR]]" >&2
  exit 2
elif [ $# -ge 1 ]; then
  build="$(cd "$1" && pwd)"
else
  build="$root/build"
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
  cmake --build "$build" --target quorvane-archive -j"$(nproc)" >/dev/null
fi
tool="$build/src/tool/quorvane-archive"
if [ ! -x "$tool" ]; then
  echo "$0: no quorvane-archive in $build/src/tool; build it first, or give no BUILD_DIR" >&2
  exit 1
fi

# An empty data folder of its own: the pictures show the shipped archive, never the draws
# of whoever runs the script.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$scratch}"

out="${2:-$root/docs/screens}"
mkdir -p "$out"
# In the order of the main window's buttons; each dependent view after its date screen.
for screen in main frequency regression conjunction overdue patterns skipping random \
              chart-date frequency-chart graph-date trend-graph entry-date data-entry; do
  "$tool" render "$screen" -o "$out/$screen.png" >/dev/null
  echo "$out/$screen.png"
done
