#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The README's install for one user, run as written into a scratch HOME: both programs in
# ~/.local/bin, the menu entry naming the program by that path, the icons, metainfo, manual
# pages and completion where the desktop, man and bash-completion look for them. Then
# every quorvane-archive example of the README runs as written, found on the PATH the
# README asks for, and succeeds.
# Usage: UserInstallTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
readme=$src/README.md

home=$work/home
mkdir -p "$home" "$work/cwd"
# The user's environment: nothing of the test's own data folders or display.
as_user() {
  (cd "$work/cwd" && env -i HOME="$home" PATH="$home/.local/bin:/usr/bin:/bin" LANG=C.UTF-8 \
     XDG_RUNTIME_DIR="$work" "$@")
}

install_line=$(grep -m 1 -E '^    cmake --install build-run --prefix ~/\.local( |$)' "$readme" | sed 's/ *#.*//; s/^ *//') ||
  { echo "FAIL: the README gives no 'cmake --install build-run --prefix ~/.local'"; exit 1; }
as_user bash -c "${install_line/build-run/$build}" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "$install_line"; }

local_dir=$home/.local
id=org.quorvane.Quorvane
for f in bin/quorvane bin/quorvane-archive; do [ -x "$local_dir/$f" ] || fail "no $f in ~/.local"; done
for f in share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/quorvane.svg \
         share/icons/hicolor/16x16/apps/quorvane.png share/icons/hicolor/256x256/apps/quorvane.png \
         share/doc/quorvane/copyright; do
  [ -f "$local_dir/$f" ] || fail "no $f in ~/.local"
done
desktop=$local_dir/share/applications/$id.desktop
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  grep -qxF "Exec=$local_dir/bin/quorvane" "$desktop" || fail "the menu entry does not start $local_dir/bin/quorvane: $(grep ^Exec= "$desktop")"
else
  fail "no menu entry in ~/.local/share/applications"
fi

[ "$(as_user bash -c 'command -v quorvane-archive')" = "$local_dir/bin/quorvane-archive" ] ||
  fail "quorvane-archive on the PATH is not the installed one"
for name in quorvane quorvane-archive; do
  [ "$(as_user man -w "$name" 2>&1)" = "$local_dir/share/man/man1/$name.1.gz" ] || fail "man -w $name: $(as_user man -w "$name" 2>&1)"
done
loader=/usr/share/bash-completion/bash_completion
if [ -f "$loader" ]; then
  loaded=$(as_user bash --norc --noprofile -c "source $loader; __load_completion quorvane-archive; complete -p quorvane-archive" 2>&1 || true)
  grep -q -- '-F _quorvane_archive quorvane-archive' <<<"$loaded" || fail "bash-completion does not find the completion of quorvane-archive: $loaded"
else
  fail "this test needs $loader (Debian package bash-completion); scripts/setup installs it"
fi

# The result files the examples read: the whole history as the tool exports it, and the
# latest results, four draws after it (663 to 666, drawn Friday 1997-02-21 to Wednesday
# 1997-02-26) with the eight before them.
as_user env XDG_DATA_HOME="$work/empty" quorvane-archive export "$work/cwd/history.csv" >/dev/null
cp "$work/cwd/history.csv" "$work/cwd/results.csv"
{ head -n 1 "$work/cwd/history.csv"; tail -n 8 "$work/cwd/history.csv"
  printf '%s\n' 663,1997-02-21,1,2,3,4,5 664,1997-02-22,6,7,8,9,10 665,1997-02-24,11,12,13,14,15 \
    666,1997-02-26,16,17,18,19,20; } >"$work/cwd/latest.csv"

# Every example: the commands of the code blocks (with or without a "$ " prompt, without
# their comments) and those the steps of "Step by step" give inline, in the README's order.
# Those that hold a placeholder run last, with the placeholder filled in.
examples=$(awk '/^#/ { steps = ($0 ~ /^#+ Step by step/) }
  /^    (\$ )?quorvane-archive / { line = $0; sub(/^    (\$ )?/, "", line); sub(/ +#.*/, "", line); print line; next }
  steps { while (match($0, /`quorvane-archive [^`]*`/)) { print substr($0, RSTART + 1, RLENGTH - 2); $0 = substr($0, RSTART + RLENGTH) } }' \
  "$readme" | sed 's/ *$//')
[ "$(wc -l <<<"$examples")" -ge 10 ] || fail "found only these examples in the README: $examples"
placeholders=$(grep -E '[A-Z]{4,}' <<<"$examples" || true)
ran=0
while IFS= read -r example; do
  [ -n "$example" ] || continue
  as_user bash -c "$example" >"$work/example.log" 2>&1 || { cat "$work/example.log"; fail "README example: $example"; }
  ran=$((ran + 1))
done < <(grep -v -E '[A-Z]{4,}' <<<"$examples")
backup=$(as_user quorvane-archive backups | sed -n -E '0,/^  draws-/s/^  (draws-[^ ]+)  .*/\1/p')
[ -n "$backup" ] || fail "the examples left no backup to restore"
while IFS= read -r example; do
  [ -n "$example" ] || continue
  filled=$(sed -E "s/draws-YYYYMMDD-HHMMSS-mmm\.csv|NAME/$backup/; s/SCREEN/frequency/g" <<<"$example")
  as_user bash -c "$filled" >"$work/example.log" 2>&1 || { cat "$work/example.log"; fail "README example: $example, as $filled"; }
  ran=$((ran + 1))
done <<<"$placeholders"
[ -f "$work/cwd/regression.png" ] || fail "the render example left no regression.png"

[ "$failures" -eq 0 ] && echo "ok: installed into ~/.local and ran $ran examples of the README"
exit "$failures"
