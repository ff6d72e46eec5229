#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The README's pictures are the screens as the code paints them now: docs/render-screens.sh
# paints them afresh, and each must show the same pixels as the one in docs/screens (all
# but the random set, new at every start) and be shown by the README. Pixels, not bytes:
# the same picture compressed otherwise is the same picture.
# Usage: ScreensUpToDateTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT
"$src/docs/render-screens.sh" "$build" "$fresh" >/dev/null

status=0
count=0
for f in "$fresh"/*.png; do
  name="$(basename "$f")"
  count=$((count + 1))
  grep -qF "(docs/screens/$name)" "$src/README.md" || { echo "README.md does not show docs/screens/$name"; status=1; }
  [ "$name" = random.png ] && continue
  # ImageMagick's count of pixels that differ; it fails outright on pictures of other sizes.
  differing=$(compare -metric AE "$f" "$src/docs/screens/$name" null: 2>&1) || true
  [ "$differing" = 0 ] ||
    { echo "docs/screens/$name is not the screen as it is painted now ($differing); run docs/render-screens.sh"; status=1; }
done
[ "$count" -eq 14 ] || { echo "expected 14 screens, painted $count"; status=1; }
exit $status
