#!/usr/bin/env bash
# Each public header must compile by itself, as C11 and as C++.
# Usage: check_headers.sh <C compiler> <C++ compiler>
set -euo pipefail
cd "$(dirname "$0")/../../include"

flags=(-I. -fsyntax-only -Wall -Wextra -Wpedantic -Werror)
for header in pelorus/*.h pelorus/host/*.h; do
  "$1" -x c -std=c11 -Wstrict-prototypes "${flags[@]}" - <<<"#include <$header>"
  "$2" -x c++ -std=c++11 "${flags[@]}" - <<<"#include <$header>"
done
