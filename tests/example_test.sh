#!/usr/bin/env bash
# The example's .gdextension file names the library that was built, and its entry symbol.
source "$(dirname "$0")/support.sh"
addon=$1/addons/my_editor_plugin built=$2

setting() {
  sed -n "s/^$1=\"\(.*\)\"$/\1/p" "$addon/my_editor_plugin.gdextension"
}

library=$addon/$(setting linux.x86_64)
entry_symbol=$(setting entry_symbol)
cmp "$library" "$built" || fail "$library is not the library that was built"
[[ $(exports_of "$library") == "$entry_symbol" ]] || fail "it does not export '$entry_symbol'"
