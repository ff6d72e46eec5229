#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What scripts/run and scripts/test would install on a fresh machine: both run with
# dpkg-query saying that nothing is installed and an apt-get that writes down what it is
# asked to install and then fails, so that neither goes on to build anything.
#   - scripts/run installs the "run" part of scripts/debian-packages and nothing that only
#     the tests need: not the "test" part, no package a test asks for by name
#     (tests/support/require-tools.sh TOOL=PACKAGE in the tests' CMakeLists.txt), and no
#     package whose files only a configure with the tests, benchmarks or fuzzers finds;
#   - scripts/test installs every part, and every package a test asks for that is not
#     Essential to Debian.
# Usage: PackageListsTest.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
real_dpkg_query=$(command -v dpkg-query)

mkdir "$work/stubs"
cat >"$work/stubs/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/stubs/apt-get" <<'STUB'
#!/bin/sh
for a in "$@"; do [ "$a" = install ] && printf '%s\n' "$@" >"$APT_RECORD" && exit 97; done
exit 0
STUB
cat >"$work/stubs/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
# A script that builds before it installs would build in the source tree: stopped here.
cat >"$work/stubs/cmake" <<'STUB'
#!/bin/sh
echo "cmake ran before apt-get was asked to install" >&2
exit 98
STUB
chmod +x "$work/stubs"/*

# run_stubbed SCRIPT: runs scripts/SCRIPT; the packages it asks apt-get to install are left
# in $work/SCRIPT.apt, one a line.
run_stubbed() {
  APT_RECORD=$work/$1.apt PATH="$work/stubs:$PATH" timeout 60 "$src/scripts/$1" >"$work/$1.log" 2>&1 </dev/null && true
  if [ -f "$work/$1.apt" ]; then return; fi
  cat "$work/$1.log"
  fail "scripts/$1 did not ask apt-get to install anything"
  touch "$work/$1.apt"
}
installed_by() { grep -v -e '^-' -e '^install$' "$work/$1.apt" | sort -u; }

part() { awk -v part="$1" '!/^[[:space:]]*#/ && NF >= 2 && $1 == part { print $2 }' "$src/scripts/debian-packages" | sort -u; }

# Every TOOL[=PACKAGE] a test hands to require-tools.sh before its "--", as the package
# require-tools.sh names when the tool is missing.
named_by_tests() {
  local tool
  find "$src/tests" -name CMakeLists.txt -exec cat {} + |
    awk '{ for (i = 1; i <= NF; i++) {
             if ($i ~ /require-tools\.sh$/) { reading = 1; continue }
             if (reading && $i == "--") { reading = 0; continue }
             if (reading) print $i } }' |
    while read -r tool; do
      case $tool in
        *=*) echo "${tool#*=}" ;;
        *) "$src/tests/support/require-tools.sh" --package-of "$tool" ;;
      esac
    done | sort -u
}

# found_by_configure NAME ARGUMENTS...: the files a configure with ARGUMENTS finds
# (compilers, programs, libraries, CMake package folders), left in $work/NAME.found one a
# line; include folders are left out, since every -dev package shares them.
found_by_configure() {
  local name=$1 build=$work/configure-$1
  shift
  : >"$work/$name.found"
  cmake "$@" -B "$build" >"$build.log" 2>&1 || { cat "$build.log"; fail "configure $*"; return; }
  grep -v -E '^[A-Za-z0-9_]*_INCLUDE_DIR' "$build/CMakeCache.txt" |
    sed -n -E 's/^[A-Za-z0-9_]+(_DIR|_LIBRARY|_LIBRARY_RELEASE|_COMPILER|_PROGRAM|_EXECUTABLE):(FILEPATH|PATH|STRING)=(\/.*)$/\3/p' |
    sort -u >"$work/$name.found"
}
owners() { [ $# -eq 0 ] || "$real_dpkg_query" -S "$@" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u; }

found_by_configure run -S "$src" -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF
found_by_configure tests -S "$src" -DQUORVANE_TESTS=ON -DQUORVANE_BENCH=ON
found_by_configure fuzz -S "$src/tests/fuzz" -DCMAKE_CXX_COMPILER=clang++
[ -s "$work/run.found" ] || fail "the run configure found nothing"
only_for_tests=$(sort -u "$work/tests.found" "$work/fuzz.found" | comm -13 "$work/run.found" -)
# Qt's Test module comes with the qt6-base-dev the program needs.
tests_configure_needs=$(comm -23 <(owners $only_for_tests) <(owners $(cat "$work/run.found")))
[ -n "$tests_configure_needs" ] || fail "found no package that only the tests' configure needs"

run_part=$(part run)
test_part=$(part test)
tests_ask=$(named_by_tests)
[ -n "$run_part" ] || fail "scripts/debian-packages has no run part"
[ -n "$test_part" ] || fail "scripts/debian-packages has no test part"
[ -n "$tests_ask" ] || fail "found no package the tests ask for by name"

run_stubbed run
run_stubbed test
run_installs=$(installed_by run)
test_installs=$(installed_by test)

for p in $run_installs; do
  if grep -qxF "$p" <<<"$test_part"; then fail "scripts/run installs $p, which only the tests need"; fi
  if grep -qxF "$p" <<<"$tests_ask"; then fail "scripts/run installs $p, which a test asks for"; fi
  if grep -qxF "$p" <<<"$tests_configure_needs"; then fail "scripts/run installs $p, which only the tests' build needs"; fi
done
[ "$run_installs" = "$run_part" ] ||
  fail "scripts/run installs '$(echo $run_installs)', the run part of scripts/debian-packages is '$(echo $run_part)'"
for p in $run_part $test_part; do
  grep -qxF "$p" <<<"$test_installs" || fail "scripts/test does not install $p"
done
for p in $tests_ask; do
  grep -qxF "$p" <<<"$test_installs" && continue
  [ "$("$real_dpkg_query" -W -f='${Essential}' "$p" 2>/dev/null)" = yes ] ||
    fail "a test asks for $p, which scripts/test does not install"
done

[ "$failures" -eq 0 ] && echo "ok: scripts/run installs $(wc -w <<<"$run_installs") packages, scripts/test $(wc -w <<<"$test_installs")"
exit "$failures"
