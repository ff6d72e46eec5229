# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the packaging tests: what quorvane-archive says of itself, one item a line.
# Each function takes the tool's path first.

# The commands, as --help lists them under "Commands:".
help_commands() {
  "$1" --help | awk '/^Commands:/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^  [a-z]/ { print $1 }'
}

# The options of one command, as its line in --help shows them.
help_options() {
  "$1" --help | awk -v command="$2" '/^Commands:/ { on = 1; next } /^[^ ]/ { on = 0 }
    on && /^  [a-z]/ && $1 == command { for (i = 2; i <= NF; i++) print $i }' |
    grep -o -E '(^|[[(|])--?[a-z][a-z-]*' | sed -E 's/^[[(|]//' | sort -u
}

# The options of the tool itself, as --help lists them under "Options:".
help_global_options() {
  "$1" --help | awk '/^Options:/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^  -/ { print $1 }'
}

# The exit statuses --help names ("Exit status: 0 done; 1 refused ...").
help_exit_statuses() {
  "$1" --help | awk '/^Exit status:/ { on = 1 } on' | grep -o -E '(: |; )[0-9]+ ' | grep -o -E '[0-9]+'
}

# The screens, as --help lists them after "SCREEN:".
help_screens() {
  "$1" --help | awk '/^      SCREEN:/ { on = 1 } on && !done { print } on && /\.$/ { done = 1 }' |
    sed 's/SCREEN://' | tr ',. ' '\n\n\n' | grep -v '^$'
}

# The screens, as render names them when it is given one it does not know.
render_screens() {
  "$1" render no-such-screen -o /dev/null 2>&1 | sed -n 's/.*the screens are //p' | tr ', ' '\n\n' | grep -v '^$'
}

# The screens with figures, as figures names them when it is given one it does not know.
figures_screens() {
  "$1" figures no-such-screen 2>&1 | sed -n 's/.*the screens with figures are //p' | tr ', ' '\n\n' | grep -v '^$'
}
