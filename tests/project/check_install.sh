#!/usr/bin/env bash
# Runs the install lines of the README as they stand, in a fresh copy of the sources with their changes that are not
# yet committed, and checks that they print what the README says and leave the checkout as it was, but for build/. The
# files are staged in a scratch folder instead of /usr/local, through DESTDIR, so that neither root nor sudo is needed.
# Then builds a CMake project against that copy.
# Usage: check_install.sh <source folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sources=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

clone=$scratch/clone
git clone -q "$sources" "$clone"
git -C "$sources" diff HEAD --binary | git -C "$clone" apply --allow-empty
git -C "$sources" ls-files -z --others --exclude-standard | tar -C "$sources" --null -T - -cf - | tar -C "$clone" -xf -
# Every file outside build/ counts, also those that git is told to ignore.
status() { git -C "$clone" status --porcelain --ignored | { grep -vx '!! build/' || true; }; }
before=$(status)

# The README's first console block: a line that starts with "$ " is a command, and the rest what the last one prints.
block=$(awk '/^```console$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$sources/README.md")
commands=$(sed -n 's/^\$ //p' <<<"$block")
expected=$(grep -v '^\$ ' <<<"$block")
[ -n "$commands" ] && [ -n "$expected" ]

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
if ! output=$(cd "$clone" && bash -euo pipefail -c "$commands" 2>&1); then
  printf '%s\nThe README'\''s lines failed.\n' "$output"
  exit 1
fi
if [[ $output != *"$expected" ]]; then
  printf '%s\nThe README says that this ends with:\n%s\n' "$output" "$expected"
  exit 1
fi
if [ "$(status)" != "$before" ]; then
  diff <(echo "$before") <(status) || true
  echo "The README's lines left the above in the checkout, outside build/."
  exit 1
fi

for library in PelorusCE PelorusHost; do
  [[ $(readelf -d "$libdir/lib$library.so") == *"soname: [lib$library.so.2]"* ]]
done
cmake -S "$here/consumer" -B "$scratch/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$DESTDIR/usr/local" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
"$scratch/consumer/consumer"
