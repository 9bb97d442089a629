# shellcheck shell=bash
# Sourced by the other scripts.

build_packages=(g++ make cmake)

# Installs those of the named Debian packages that are missing, or names them and fails.
require_packages() {
  local package missing=() as_root=()
  for package in "$@"; do
    if [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing the missing Debian packages: ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  # An update can fail for one source that has nothing to do with these packages.
  "${as_root[@]}" apt-get update -qq || true
  if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq --no-install-recommends "${missing[@]}"; then
    echo "Could not install these packages. Install them and try again: ${missing[*]}" >&2
    return 1
  fi
}
