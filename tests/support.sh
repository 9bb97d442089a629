# shellcheck shell=bash
# Sourced by the script tests.
set -euo pipefail
export LC_ALL=C

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

exports_of() {
  nm --dynamic --defined-only --format=just-symbols "$1"
}
