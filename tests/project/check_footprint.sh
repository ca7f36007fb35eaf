#!/usr/bin/env bash
# Stripped, the library must stay under 1.5 MB, and need only the host library, zlib and the C and C++ run times.
# Usage: check_footprint.sh <strip> <readelf> <library>
set -euo pipefail
stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT

"$1" -o "$stripped" "$3"
size=$(stat -c %s "$stripped")
needed=$("$2" -d "$stripped" | grep -oP 'NEEDED.*\[\K[^.]+')
echo "$size bytes; needs" $needed

[ "$size" -lt 1500000 ]
if grep -vxE 'libPelorusHost|libz|libc|libm|libstdc\+\+|libgcc_s|ld-linux.*' <<<"$needed"; then exit 1; fi
