#!/usr/bin/env bash
# Runs the Python example of the interface's document as it stands there, and compares what it prints with what the
# document says that it prints.
# Usage: check_python_example.sh <python> <document> <folder of the two libraries>
set -euo pipefail
# The first block of the kind after the line given, or after the start.
block() { awk -v kind="$1" -v after="${2:-}" '
  after == "" || $0 == after { armed = 1 }
  armed && $0 == "```" kind { inside = 1; next }
  inside && $0 == "```" { exit }
  inside' "$document"; }
document=$2
example=$(block python "## From Python")
expected=$(block text "It prints:")
[ -n "$example" ] && [ -n "$expected" ]

output=$(LD_LIBRARY_PATH=$3 "$1" -c "$example")
if [ "$output" != "$expected" ]; then
  printf 'The example printed:\n%s\nThe document says:\n%s\n' "$output" "$expected"
  exit 1
fi
