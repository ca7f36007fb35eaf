#!/usr/bin/env bash
# Runs the README's install lines as they stand, in a fresh copy of the sources with their changes that are not yet
# committed: those that install system-wide, and then those that install under a folder of one's own, as a user who
# is not root where this machine allows it. Both must print what the README says and leave the checkout as it was, but
# for build/. The system-wide files are staged in a scratch folder instead of /usr/local, through DESTDIR, so that
# neither root nor sudo is needed. Then builds a CMake project against each copy.
# Usage: check_install.sh <source folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sources=$(cd "$1" && pwd)
source "$here/readme_blocks.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

clone=$scratch/clone
git clone -q "$sources" "$clone"
git -C "$sources" diff HEAD --binary | git -C "$clone" apply --allow-empty
git -C "$sources" ls-files -z --others --exclude-standard | tar -C "$sources" --null -T - -cf - | tar -C "$clone" -xf -
# Every file outside build/ counts, also those that git is told to ignore.
status() { git -C "$clone" status --porcelain --ignored | { grep -vx '!! build/' || true; }; }
before=$(status)
unchanged() {
  [ "$(status)" = "$before" ] && return
  diff <(echo "$before") <(status) || true
  echo "The README's lines left the above in the checkout, outside build/."
  return 1
}

# The third block installs system-wide.
readme_block "$sources/README.md" 3
export DESTDIR=$scratch/stage
libdir=$DESTDIR/usr/local/lib # Where scripts/install puts them.
# pkg-config and the loader look in the stage where they look by default, and pkg-config only there: files put where
# neither would find them on this machine are not found here either.
staged() { tr ':' '\n' | sed -n "s|^/|$DESTDIR/|p" | paste -sd:; }
PKG_CONFIG_LIBDIR=$(pkg-config --variable pc_path pkg-config | staged)
LD_LIBRARY_PATH=$(cat /etc/ld.so.conf.d/*.conf | staged)
export PKG_CONFIG_LIBDIR LD_LIBRARY_PATH
# A repeated run compiles from the cache, and none takes more than its share of the processors.
export CCACHE_BASEDIR=$scratch CMAKE_BUILD_PARALLEL_LEVEL=4
run_readme_block "$clone" "$libdir"
unchanged
for library in PelorusCE PelorusHost; do
  [[ $(readelf -d "$libdir/lib$library.so") == *"soname: [lib$library.so.2]"* ]]
done
build_consumer "$clone/tests/project/consumer" "$scratch/consumer" -DCMAKE_PREFIX_PATH="$DESTDIR/usr/local"

# The second block installs under a folder in its own home, which is here a scratch folder, with the system-wide copy
# still in place. It finds build/install built, so that only the installing is done again.
home=$scratch/home
mkdir "$home"
not_as_user=
if [ "$(id -u)" -ne 0 ]; then
  :
elif ! command -v setpriv >/dev/null; then
  not_as_user="setpriv is missing"
elif ! id nobody >/dev/null 2>&1; then
  not_as_user="there is no user nobody"
elif ! setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups true 2>/dev/null; then
  not_as_user="setpriv cannot become nobody here"
else
  chmod 755 "$scratch"
  chown -R nobody: "$clone/build" "$home"
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
# The user's own environment, without DESTDIR.
as_user+=(env -i HOME="$home" PATH="$PATH" PKG_CONFIG_LIBDIR="$PKG_CONFIG_LIBDIR" LD_LIBRARY_PATH="$LD_LIBRARY_PATH"
  CCACHE_BASEDIR="$scratch" CMAKE_BUILD_PARALLEL_LEVEL=4)
readme_block "$sources/README.md" 2
run_readme_block "$clone" "$home"
unchanged
package=$(find "$home" -name PelorusCEConfig.cmake -printf '%h\n')
build_consumer "$clone/tests/project/consumer" "$home/consumer" -DCMAKE_PREFIX_PATH="${package%/lib/cmake/PelorusCE}"
if [ -n "$not_as_user" ]; then
  echo "Installed under a prefix as root, since $not_as_user."
  exit 77
fi
