#!/usr/bin/env bash
# The export list, the public headers and the built library must name the same plain functions.
# Usage: check_exports.sh <nm> <library>
set -euo pipefail
cd "$(dirname "$0")/../.."
export LC_ALL=C

listed=$(grep -oP '^\s+\K\w+(?=;)' src/api/exports.map | sort)
declared=$(find include/pelorus -maxdepth 1 -name '*.h' ! -name host.h -exec cat {} + |
  grep -oP '^PELORUS_API [^(]*?\K\w+(?=\()' | sort)
# A symbol that is no function keeps its type letter, and so shows up as a difference.
built=$("$1" -D --defined-only "$2" | cut -d ' ' -f 2- | sed 's/^T //' | sort)

[ -n "$listed" ]
diff -u --label 'export list' --label headers <(echo "$listed") <(echo "$declared")
diff -u --label 'export list' --label library <(echo "$listed") <(echo "$built")
echo "$(wc -l <<<"$listed") functions"
