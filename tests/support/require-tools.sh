#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a test's command once every tool it needs is on the PATH. A missing tool fails the
# test at once, by name, rather than as a timeout or a puzzling mismatch later on.
# Usage: require-tools.sh TOOL[=DEBIAN_PACKAGE]... -- COMMAND [ARGUMENTS...]
#        require-tools.sh --package-of TOOL   (prints the package a TOOL without one stands for)
# A tool named without its package is looked up below, or taken to be its own package.
set -euo pipefail

# The Debian packages of the tools the tests use whose package has another name.
package_of() {
  case "$1" in
    xvfb-run) echo xvfb ;;
    import) echo imagemagick ;;
    xprop | xwininfo) echo x11-utils ;;
    *) echo "$1" ;;
  esac
}

if [ "${1:-}" = --package-of ] && [ $# -eq 2 ]; then
  package_of "$2"
  exit 0
fi

missing=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  tool=${1%%=*} package=${1#*=}
  [ "$package" = "$1" ] && package=$(package_of "$tool")
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool (Debian package $package)")
  shift
done
[ $# -gt 0 ] || { echo "usage: $0 TOOL... -- COMMAND [ARGUMENTS...]" >&2; exit 2; }
shift
if [ ${#missing[@]} -gt 0 ]; then
  printf 'FAIL: this test needs %s, which is missing; scripts/setup installs it\n' "${missing[@]}" >&2
  exit 1
fi
exec "$@"
