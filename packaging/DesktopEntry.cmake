# SPDX-License-Identifier: GPL-2.0-or-later
# Run at install time: writes the menu entry with the program named by the path it is
# installed at, since the bin folder of a per-user install (~/.local/bin) is not on every
# PATH. The prefix is the install's own: /usr for the package, ~/.local or another for
# `cmake --install --prefix`.
#
# Set by the install code that includes this file: QUORVANE_DESKTOP_TEMPLATE, the entry's
# template; QUORVANE_DESKTOP_NAME, its file name; QUORVANE_BINDIR and QUORVANE_DATADIR, the
# install folders (relative to the prefix, or absolute); QUORVANE_BUILD_DIR, where to write.

function(quorvane_install_path folder result)
  if(IS_ABSOLUTE "${folder}")
    set(${result} "${folder}" PARENT_SCOPE)
  else()
    get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
    set(${result} "${prefix}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

quorvane_install_path("${QUORVANE_BINDIR}" bindir)
quorvane_install_path("${QUORVANE_DATADIR}/applications" applications)
set(program "${bindir}/quorvane")

if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "A menu entry cannot name a program whose path holds a line break: ${program}")
endif()
# The desktop entry's rules for Exec: a path with a blank or another reserved character is
# quoted, and inside the quotes ", `, $ and \ take a backslash; then every backslash of the
# value is doubled, as in any string of the entry, and a % is written %%.
set(exec "${program}")
if(exec MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(QUORVANE_EXEC "${exec}")

# A folder of its own for each destination, so that two installs at once (the package and
# a per-user install) never write each other's entry.
string(MD5 key "$ENV{DESTDIR}${applications}")
set(staged "${QUORVANE_BUILD_DIR}/desktop-entry-${key}/${QUORVANE_DESKTOP_NAME}")
configure_file("${QUORVANE_DESKTOP_TEMPLATE}" "${staged}" @ONLY)
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${staged}")
