# Sourced by the other scripts: moves to the project's root, and names and installs the Debian packages they need.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(g++ cmake ninja-build ccache pkgconf zlib1g-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy python3)
peer_packages=(libproj-dev proj-bin libgdal-dev gdal-bin python3-gdal libgeos-dev libshp-dev shapelib python3-pyshp
  libcairo2-dev gpsd-clients)
example_packages=(libsdl2-dev libpng-dev)
map_packages=(libmagics++-data)
# All that the preset "release" builds and runs.
release_packages=("${build_packages[@]}" "${test_packages[@]}" "${peer_packages[@]}" "${example_packages[@]}"
  "${map_packages[@]}")
fuzz_packages=(clang-14 libclang-rt-14-dev llvm-14)
arm_packages=(g++-arm-linux-gnueabihf qemu-user {libstdc++6,zlib1g-dev,libfreetype-dev,libfontconfig-dev}:armhf
  {libgtest-dev,libgmock-dev}:armhf)

# The name and digest of every file of that name outside build/, in a fixed order.
settings() {
  find . -path ./build -prune -o -name "$1" -print0 | LC_ALL=C sort -z | xargs -0r sha1sum
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A name without an architecture means this machine's own.
is_installed() {
  local architecture
  if [[ $1 == *:* ]]; then architecture=${1#*:}; else architecture="(all|$(dpkg --print-architecture))"; fi
  grep -qxE "installed $architecture" < <(dpkg-query -W -f '${db:Status-Status} ${Architecture}\n' "$1" 2>/dev/null)
}

install_packages() {
  local missing=() package
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  echo "Installing ${missing[*]}"
  if [[ ${missing[*]} == *:armhf* ]]; then as_root dpkg --add-architecture armhf; fi
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
