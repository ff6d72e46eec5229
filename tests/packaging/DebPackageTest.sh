#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package with cpack into a scratch folder, lints it, unpacks it as a
# fresh root would receive it, and checks what it holds and declares: the manual pages
# against the programs and the README, the bash completion against what quorvane-archive
# says of itself, the desktop metadata; and that the unpacked programs run.
# Usage: DebPackageTest.sh CPACK BUILD_FOLDER VERSION SOURCE_FOLDER
set -euo pipefail
cpack=$1 build=$2 version=$3 src=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=ToolHelp.sh
source "$(dirname "$0")/ToolHelp.sh"

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
deb=$work/out/quorvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

# Every error and warning fails; lintian run as root says so on a line of its own, and its
# informational tags are left to the packager.
lintian --no-cfg "$deb" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi
grep -q -E '^[EWIPX]: |^running with root privileges' "$work/lintian.log" || [ ! -s "$work/lintian.log" ] ||
  { cat "$work/lintian.log"; fail "lintian did not run"; }

dpkg-deb -x "$deb" "$work/root"
root=$work/root
tool=$root/usr/bin/quorvane-archive

id=org.quorvane.Quorvane
sizes=(16 22 24 32 36 48 64 72 96 128 192 256 512)
expected=(usr/bin/quorvane usr/bin/quorvane-archive usr/share/applications/$id.desktop
          usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/quorvane.svg
          usr/share/man/man1/quorvane.1.gz usr/share/man/man1/quorvane-archive.1.gz
          usr/share/bash-completion/completions/quorvane-archive
          usr/share/doc/quorvane/copyright usr/share/doc/quorvane/changelog.gz)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/quorvane.png"); done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "missing $f"; done
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "unexpected files: $extra"
for size in "${sizes[@]}"; do
  file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/quorvane.png" | grep -q "PNG image data, $size x $size," \
    || fail "the ${size}x${size} icon is not a $size by $size PNG"
done

depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qxF "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done
dpkg-deb -f "$deb" Maintainer | grep -q -E '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' || fail "the maintainer has no contact address"

desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qxF "Exec=/usr/bin/quorvane" "$desktop" || fail "the menu entry does not start /usr/bin/quorvane: $(grep ^Exec= "$desktop")"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/metainfo.log" 2>&1 ||
  { cat "$work/metainfo.log"; fail "appstreamcli validate"; }
# Nothing but the note that the reverse-DNS ID has upper-case letters.
if grep -E '^[EWIP]: ' "$work/metainfo.log" | grep -v 'cid-contains-uppercase-letter'; then
  fail "appstreamcli validate --pedantic has more to say than the upper-case letters of the ID"
fi
appstreamcli validate-tree --no-net "$root/usr" >"$work/tree.log" 2>&1 || { cat "$work/tree.log"; fail "appstreamcli validate-tree"; }

# The unpacked programs, with a data folder of their own, and settings in which the
# first-start message was closed (as the program writes them).
export XDG_DATA_HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/quorvane"
printf '[General]\nSampleNoticeClosed=true\n' >"$XDG_CONFIG_HOME/quorvane/quorvane.ini"
[ "$("$tool" --version)" = "quorvane-archive $version" ] || fail "quorvane-archive --version"
grep -q "663 draws" <<<"$("$tool" check)" || fail "quorvane-archive check"
QUORVANE_QUIT_AFTER_FIRST_FRAME=1 timeout 30 "$root/usr/bin/quorvane" 2>/dev/null || fail "quorvane did not start and show its first frame"

# ---- The manual pages, as man shows them.
# (Texts are kept in variables and searched with <<<: a grep -q that stops reading early
# would fail its pipe under pipefail.)
for name in quorvane quorvane-archive; do
  MANWIDTH=100 man --warnings -l "$root/usr/share/man/man1/$name.1.gz" >"$work/$name.page" 2>"$work/$name.warnings" ||
    fail "man cannot show $name(1)"
done
page() { cat "$work/$1.page"; }
# section PAGE TITLE: one section of a page as man shows it.
section() { awk -v title="$2" '$0 == title { on = 1; next } /^[A-Z]/ { on = 0 } on' "$work/$1.page"; }
# An item of a section: its tag starts a line, indented as man indents tags.
has_item() { grep -q -E "^ {7}$(sed 's/[+.]/\\&/g' <<<"$2")([ ,]|$)" <<<"$1"; }
for name in quorvane quorvane-archive; do
  gzip -t "$root/usr/share/man/man1/$name.1.gz" || fail "$name.1.gz is not a sound gzip file"
  [ -s "$work/$name.page" ] || fail "man shows nothing of $name(1)"
  [ ! -s "$work/$name.warnings" ] || { cat "$work/$name.warnings"; fail "man warns about $name(1)"; }
done

commands=$(section quorvane-archive COMMANDS)
[ -n "$(help_commands "$tool")" ] || fail "found no command in quorvane-archive --help"
for command in $(help_commands "$tool"); do
  has_item "$commands" "$command" || fail "quorvane-archive(1) has no item for the command $command"
  for option in $(help_options "$tool" "$command"); do
    grep -q -E -e "^ +(-[^ ]+, )*$option( |,|$)" <<<"$commands" || fail "quorvane-archive(1) has no item for $command $option"
  done
done
for option in $(help_global_options "$tool"); do
  has_item "$(section quorvane-archive OPTIONS)" "$option" || fail "quorvane-archive(1) has no item for $option"
done
for status in $(help_exit_statuses "$tool"); do
  has_item "$(section quorvane-archive 'EXIT STATUS')" "$status" || fail "quorvane-archive(1) does not give the exit status $status"
done
for screen in $(help_screens "$tool"); do
  grep -q -w -- "$screen" <<<"$commands" || fail "quorvane-archive(1) does not name the screen $screen"
done
# The archive's place as --help names it, and its form as export writes it.
"$tool" export "$work/archive.csv" >/dev/null
header=$(head -n 1 "$work/archive.csv")
for name in quorvane-archive quorvane; do
  grep -q -F '$XDG_DATA_HOME/quorvane/draws.csv' "$work/$name.page" || fail "$name(1) does not say where the archive is"
  grep -q -F "$header" "$work/$name.page" || fail "$name(1) does not give the archive's header line $header"
done
help_text=$("$tool" --help)
grep -q -F '$XDG_DATA_HOME/quorvane/draws.csv' <<<"$help_text" || fail "quorvane-archive --help no longer names the archive's place"

# Every key of the README's keyboard table, and the two the import from the program adds.
keys=$(section quorvane KEYS)
readme_keys=$(awk '/^## The keyboard/ { on = 1; next } /^## / { on = 0 } on && /^\| [^-K]/' "$src/README.md" |
              cut -d'|' -f2 | sed 's/^ *//; s/ *$//' | sort -u)
[ -n "$readme_keys" ] || fail "found no key in the README's keyboard table"
while IFS= read -r key; do
  [ -n "$key" ] || continue
  has_item "$keys" "$key" || fail "quorvane(1) has no item for the keys \"$key\""
done <<<"$readme_keys"$'\n'"Ctrl+O"
grep -q -i 'drop' <<<"$keys" || fail "quorvane(1) does not say that a file dropped on the window is imported"
for status in 0 1; do
  has_item "$(section quorvane 'EXIT STATUS')" "$status" || fail "quorvane(1) does not give the exit status $status"
done

# ---- The bash completion, driven as bash drives it.
completion=$root/usr/share/bash-completion/completions/quorvane-archive
bash -n "$completion" || fail "the completion is not sound bash"
# complete WORDS...: what the completion offers for the last word, one a line, sorted.
complete_words() {
  ( cd "$work/cwd" && bash --norc --noprofile -c '
      source "$1"; shift
      function=$(complete -p quorvane-archive | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
      COMP_WORDS=(quorvane-archive "$@"); COMP_CWORD=$#
      "$function" quorvane-archive "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}"' completion "$completion" "$@" ) | grep -v '^$' | sort -u
}
same() { # same WHAT EXPECTED ACTUAL
  [ "$(sort -u <<<"$2")" = "$3" ] || fail "the completion of $1 offers '$(echo $3)', expected '$(echo $2)'"
}
mkdir -p "$work/cwd" && touch "$work/cwd/results.csv" "$work/cwd/picture.png"
same "a command" "$(help_commands "$tool"; help_global_options "$tool")" "$(complete_words "")"
for command in $(help_commands "$tool"); do
  same "$command's options" "$(help_options "$tool" "$command"; echo --help)" "$(complete_words "$command" -)"
done
same "render's screens" "$(render_screens "$tool")" "$(complete_words render "")"
same "render's screens against --help" "$(help_screens "$tool")" "$(complete_words render "")"
same "figures' screens" "$(figures_screens "$tool")" "$(complete_words figures "")"
for screen in $(figures_screens "$tool"); do
  grep -q -x -E " +$screen" <<<"$commands" || fail "quorvane-archive(1) has no item for the figures of $screen"
done
same "hits' numbers" "$(seq 1 34 | grep -v -x -e 3 -e 17)" "$(complete_words hits 3 17 "")"
same "hits after five numbers" "" "$(complete_words hits 3 9 17 25 33 "")"
date_orders=$(grep -o -E -e '--date-order [A-Z|]+' <<<"$help_text" | sed -n '1s/.* //p' | tr '|' '\n')
same "--date-order" "$date_orders" "$(complete_words import results.csv --date-order "")"
same "--scale" "$(seq 1 8)" "$(complete_words render main --scale "")"
same "import's file" "results.csv" "$(complete_words import res)"
same "render's -o" "picture.png" "$(complete_words render main -o "")"
# Backups made by the tool itself: an import over a shorter archive, and the file of an
# earlier version.
mkdir -p "$XDG_DATA_HOME/quorvane"
"$tool" export "$work/all.csv" >/dev/null
head -n 600 "$work/all.csv" >"$XDG_DATA_HOME/quorvane/draws.csv"
"$tool" import "$work/all.csv" >/dev/null || fail "import over a shorter archive"
cp "$XDG_DATA_HOME/quorvane/draws.csv" "$XDG_DATA_HOME/quorvane/draws.csv.bak"
backups=$("$tool" backups | sed -n -E 's/^  ([^ ]+)  .*/\1/p')
[ "$(wc -l <<<"$backups")" -eq 2 ] || fail "expected two backups, the tool lists: $backups"
same "restore's name" "$backups" "$(complete_words restore "")"

[ "$failures" -eq 0 ] && echo "ok: $(basename "$deb")"
exit "$failures"
