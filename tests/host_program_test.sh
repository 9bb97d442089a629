#!/usr/bin/env bash
# The host program prints the library's line, or fails with one line that says why.
source "$(dirname "$0")/support.sh"
host=$1 library=$2 no_entry=$3 faulty=$4

output=$(cd "$(dirname "$library")" && "$host" "$(basename "$library")" 2>&1) || fail "$output"
[[ $output == "MyEditorPluginBase is working!" ]] || fail "a good run printed: $output"

expect_failure() {
  local reason=$1 status=0 errors
  shift
  errors=$("$host" "$@" 2>&1 >/dev/null) || status=$?
  [[ $status == 1 ]] || fail "status $status in place of: $reason"
  [[ $errors == *"$reason"* && $errors != *$'\n'* ]] || fail "'$errors' in place of: $reason"
}

expect_failure "path of one library"
expect_failure "No such file" "$scratch/missing.so"
expect_failure "invalid ELF header" "$0"
expect_failure "does not export my_library_init" "$no_entry"
FAULT=refusal expect_failure "refused to start" "$faulty"
FAULT=no_class expect_failure "there is no such class" "$faulty"
FAULT=report expect_failure "error report: Something went wrong." "$faulty"
FAULT=leak expect_failure "leaked block of 5 bytes" "$faulty"
