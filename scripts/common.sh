# Sourced by the other scripts: moves to the project's root, and names and installs the Debian packages they need.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(g++ cmake ninja-build ccache pkgconf zlib1g-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang-format)
peer_packages=(libproj-dev proj-bin libgdal-dev gdal-bin libgeos-dev libshp-dev libcairo2-dev gpsd-clients)
map_packages=(libmagics++-data)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  echo "Installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
