#!/usr/bin/env bash
# Builds the Debian package with cpack into a scratch folder, unpacks it as a fresh root
# would receive it, and checks what it holds and declares, that its desktop metadata
# validates, and that the unpacked programs run.
# Usage: DebPackageTest.sh CPACK BUILD_FOLDER VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
deb=$work/out/quorvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
root=$work/root

id=org.quorvane.Quorvane
expected=(usr/bin/quorvane usr/bin/quorvane-archive usr/share/applications/$id.desktop
          usr/share/metainfo/$id.metainfo.xml)
for size in 16 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/quorvane.png"); done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "missing $f"; done
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "unexpected files: $extra"
for size in 16 32 48 64 128 256; do
  file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/quorvane.png" | grep -q "PNG image data, $size x $size," \
    || fail "the ${size}x${size} icon is not a $size by $size PNG"
done

depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qxF "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$root/usr" >"$work/tree.log" 2>&1 || { cat "$work/tree.log"; fail "appstreamcli validate-tree"; }

# The unpacked programs, with a data folder of their own, and settings in which the
# first-start message was closed (as the program writes them).
export XDG_DATA_HOME=$work/home XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/quorvane"
printf '[General]\nSampleNoticeClosed=true\n' >"$XDG_CONFIG_HOME/quorvane/quorvane.ini"
[ "$("$root/usr/bin/quorvane-archive" --version)" = "quorvane-archive $version" ] || fail "quorvane-archive --version"
"$root/usr/bin/quorvane-archive" check | grep -q "663 draws" || fail "quorvane-archive check"
QUORVANE_QUIT_AFTER_FIRST_FRAME=1 timeout 30 "$root/usr/bin/quorvane" 2>/dev/null || fail "quorvane did not start and show its first frame"

[ "$failures" -eq 0 ] && echo "ok: $(basename "$deb")"
exit "$failures"
