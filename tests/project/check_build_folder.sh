#!/usr/bin/env bash
# Builds the README's first program against a build folder as the README's first console block says, and with CMake
# through PelorusCE_DIR, and runs both: the folder is a package for a program built beside it.
# Usage: check_build_folder.sh <source folder> <build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sources=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
source "$here/readme_blocks.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The block runs in a folder that looks like the checkout, with this build folder in the place of build/release.
mkdir -p "$scratch/checkout/build"
ln -s "$sources/examples" "$scratch/checkout/examples"
ln -s "$build" "$scratch/checkout/build/release"
readme_block "$sources/README.md" 1
run_readme_block "$scratch/checkout" "$build/lib"
build_consumer "$here/consumer" "$scratch/consumer" -DPelorusCE_DIR="$build"
