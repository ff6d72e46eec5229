#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The floors of the source stay as docs/ARCHITECTURE.md draws them: each folder of src/
# includes only the folders below it and only the Qt modules its floor may use;
# quorvane-archive links no Qt Widgets; the map names every folder that builds a library.
# Usage: LayersTest.sh SOURCE_DIR QT_HEADERS_DIR TOOL_BINARY
set -euo pipefail
src="$1/src"
qt_headers="$2"
tool="$3"
status=0

# folder | the project's folders it may include | the Qt modules it may include
rules=(
  "data|data|"
  "resources|resources|QtCore"
  "platform/canvas|platform/canvas|"
  "import|data import|"
  "import/kinds|data import import/kinds|"
  "stats|stats|"
  "analyses|data resources platform/canvas analyses|"
  "dates|data resources platform/canvas analyses dates|"
  "screens|data resources platform/canvas analyses dates screens|"
  "figures|data resources platform/canvas analyses dates stats figures|"
  "platform/raster|resources platform/canvas platform/raster|QtCore QtGui"
  "store|data resources import import/kinds store|QtCore"
  "fetch|fetch|QtCore QtNetwork"
  "pictures|data resources platform/canvas platform/raster analyses dates screens pictures|QtCore QtGui"
  "platform/windows|data resources platform/canvas platform/raster platform/windows|QtCore QtGui QtWidgets"
  "shell|data resources platform/canvas platform/raster platform/windows analyses dates import import/kinds stats screens figures store fetch pictures shell|QtCore QtGui QtWidgets QtPrintSupport QtNetwork"
  "tool|data resources platform/canvas platform/raster analyses dates import import/kinds stats screens figures store fetch pictures tool|QtCore QtGui QtNetwork"
)

# The Qt module a header such as QImage or QtCore/qglobal.h belongs to.
qt_module() {
  local header="$1"
  if [[ "$header" == */* ]]; then echo "${header%%/*}"; return; fi
  local dir
  for dir in "$qt_headers"/Qt*/; do
    [ -e "$dir$header" ] && { basename "$dir"; return; }
  done
  echo "unknown"
}

checked=()
for rule in "${rules[@]}"; do
  IFS='|' read -r folder allowed modules <<<"$rule"
  checked+=("$folder")
  [ -d "$src/$folder" ] || { echo "src/$folder: no such folder"; status=1; continue; }
  while IFS= read -r -d '' file; do
    rel="${file#"$src"/}"
    while IFS= read -r line; do
      if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        inc="${BASH_REMATCH[1]}"
        target="${inc%/*}"
        ok=0
        for a in $allowed; do [ "$target" = "$a" ] && ok=1; done
        [ $ok -eq 1 ] || { echo "$rel includes \"$inc\": $folder may include only $allowed"; status=1; }
      elif [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*(/[A-Za-z_.]+)?)\> ]]; then
        module="$(qt_module "${BASH_REMATCH[1]}")"
        ok=0
        for m in $modules; do [ "$module" = "$m" ] && ok=1; done
        [ $ok -eq 1 ] ||
          { echo "$rel includes <${BASH_REMATCH[1]}> ($module): $folder may use ${modules:-no Qt}"; status=1; }
      fi
    done <"$file"
  done < <(find "$src/$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

# Every folder that builds a library has a rule and a place on the map.
while IFS= read -r -d '' list; do
  folder="${list#"$src"/}"
  folder="${folder%/CMakeLists.txt}"
  [ "$folder" = "$src/CMakeLists.txt" ] && continue
  grep -q 'add_library\|add_executable' "$list" || continue
  known=0
  for c in "${checked[@]}"; do [ "$c" = "$folder" ] && known=1; done
  [ $known -eq 1 ] || { echo "src/$folder has no rule in this test"; status=1; }
  grep -qF "\`src/$folder/\`" "$1/docs/ARCHITECTURE.md" ||
    { echo "docs/ARCHITECTURE.md does not name src/$folder/"; status=1; }
done < <(find "$src" -mindepth 2 -name CMakeLists.txt -print0)

# The tool is a command-line program: no widget library is loaded with it.
if ldd "$tool" | grep -E 'libQt6(Widgets|PrintSupport)'; then
  echo "quorvane-archive links Qt Widgets or PrintSupport"
  status=1
fi
exit $status
