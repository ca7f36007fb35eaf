#!/usr/bin/env bash
# Installs a build in a scratch folder, then builds and runs a C program against that copy, in both usual ways.
# Usage: check_install.sh <build folder>
set -euxo pipefail
cd "$(dirname "$0")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$1" --prefix "$scratch/prefix" >/dev/null
libdir=$(dirname "$(find "$scratch/prefix" -name libPelorusCE.so)")
for library in PelorusCE PelorusHost; do
  [[ $(readelf -d "$libdir/lib$library.so") == *"soname: [lib$library.so.2]"* ]]
done

cmake -S consumer -B "$scratch/build" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix"
cmake --build "$scratch/build"
"$scratch/build/consumer"

read -ra flags < <(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs pelorusce)
cc version_in_c.c "${flags[@]}" -o "$scratch/by_pkg_config"
LD_LIBRARY_PATH=$libdir "$scratch/by_pkg_config"
