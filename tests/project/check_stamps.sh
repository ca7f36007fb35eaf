#!/usr/bin/env bash
# Runs the format check and scripts/tidy over a small project of their own, and checks that each passes over exactly
# the files that passed before and have not changed since: a changed file, header, compile command, setting or tool
# makes them check again, and a file that fails is checked again until it passes.
# Usage: check_stamps.sh <source folder>
set -euo pipefail
sources=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

mkdir scripts src bin
cp "$sources"/scripts/{common.sh,format,tidy} scripts/
cp "$sources"/.clang-format "$sources"/.clang-tidy .
cat >CMakeLists.txt <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(Stamps CXX)
add_library(stamps STATIC src/a.cpp src/b.cpp)
EOF
printf '#pragma once\n\ninline int Twice(int x) { return 2 * x; }\n' >src/h.h
printf '#include "h.h"\n\nint A(int x) { return Twice(x); }\n' >src/a.cpp
printf 'int B(int x) { return x + 1; }\n' >src/b.cpp
configure() { cmake -S . -B build -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null; }
configure

# expect <pass|fail> <what it must say> <command...>
expect() {
  local outcome=pass output
  output=$("${@:3}" 2>&1) || outcome=fail
  if [ "$outcome" != "$1" ] || [[ $output != *"$2"* ]]; then
    printf '%s\n\nAfter %s, "%s" should have %sed, saying "%s".\n' "$output" "$step" "${*:3}" "$1" "$2"
    exit 1
  fi
}
format() { expect "$1" "clang-format: $2 files changed" scripts/format --check; }
tidy() { expect "$1" "clang-tidy: $2 files changed" scripts/tidy build; }

step="a fresh checkout"
format pass "3 of 3" && tidy pass "2 of 2"
step="a second run"
format pass "0 of 3" && tidy pass "0 of 2"

step="a change to the header that one file includes"
echo '// What the header says.' >>src/h.h
format pass "1 of 3" && tidy pass "1 of 2"

step="a change that clang-tidy rejects"
printf 'int* Null() { return 0; }\n' >>src/b.cpp
tidy fail "1 of 2"
step="a second run over it"
tidy fail "1 of 2"
expect fail "modernize-use-nullptr" scripts/tidy build
step="its mend"
sed -i 's/return 0;/return nullptr;/' src/b.cpp
tidy pass "1 of 2" && tidy pass "0 of 2"

step="a change that clang-format rejects"
sed -i 's/{ return x + 1; }/{return x+1;}/' src/b.cpp
format fail "1 of 3"
step="a second run over it"
format fail "1 of 3"
step="its mend"
sed -i 's/{return x+1;}/{ return x + 1; }/' src/b.cpp
format pass "1 of 3" && format pass "0 of 3"

step="a change of the compile commands"
configure -DCMAKE_CXX_FLAGS=-DSTAMPS
tidy pass "2 of 2"

step="a change of the settings"
echo '# The checks of the project.' >>.clang-tidy
echo '# The style of the project.' >>.clang-format
format pass "3 of 3" && tidy pass "2 of 2"
step="settings of a folder's own"
cp .clang-tidy .clang-format src/
format pass "3 of 3" && tidy pass "2 of 2"

step="a change of the tools"
for tool in clang-format clang-tidy; do
  printf '#!/bin/sh\nexec %s "$@"\n' "$(command -v $tool)" >bin/$tool
  chmod +x bin/$tool
done
PATH=$scratch/bin:$PATH
format pass "3 of 3" && tidy pass "2 of 2"
step="a second run"
format pass "0 of 3" && tidy pass "0 of 2"
