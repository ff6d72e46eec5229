#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The desktop icons in packaging/icons are what quorvane_icon_files draws now, byte for
# byte, one for every size the install names; and each is the shield on a transparent
# ground, not a filled square.
# Usage: DesktopIconsTest.sh ICON_FILES_PROGRAM SOURCE_DIR SIZE...
set -euo pipefail
program=$1 src=$2
shift 2
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

QT_QPA_PLATFORM=offscreen "$program" "$fresh"
icons=$src/packaging/icons
for f in "$fresh"/*; do
  name=$(basename "$f")
  cmp -s "$f" "$icons/$name" ||
    fail "packaging/icons/$name is not what quorvane_icon_files draws; cmake --build BUILD --target desktop_icons"
done
for f in "$icons"/*; do
  [ -e "$fresh/$(basename "$f")" ] || fail "packaging/icons/$(basename "$f") is no longer drawn"
done

expected=(quorvane.svg)
for size in "$@"; do expected+=("quorvane-$size.png"); done
[ "$(cd "$fresh" && ls | sort)" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  fail "drawn: $(cd "$fresh" && ls | tr '\n' ' '), installed: ${expected[*]}"

for size in "$@"; do
  png=$fresh/quorvane-$size.png
  [ -f "$png" ] || continue
  [ "$(identify -format '%w %h' "$png")" = "$size $size" ] || fail "quorvane-$size.png is not $size by $size"
  last=$((size - 1)) half=$((size / 2))
  alpha=$(convert "$png" -alpha extract -format "%[fx:p{0,0}] %[fx:p{$last,0}] %[fx:p{0,$last}] %[fx:p{$half,$half}]" info:)
  [ "$alpha" = "0 0 0 1" ] || fail "quorvane-$size.png: the alpha of its corners and middle is $alpha, not 0 0 0 1"
done
xmllint --noout "$fresh/quorvane.svg" || fail "quorvane.svg is not well-formed XML"

[ "$failures" -eq 0 ] && echo "ok: $# sizes and the SVG"
exit "$failures"
