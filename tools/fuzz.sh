#!/usr/bin/env bash
# fuzz.sh BUILD SECONDS [TARGET]: feeds one loader arbitrary file contents for SECONDS with the
# libFuzzer target built in BUILD (the fuzz preset), starting from the target's sample files and
# the inputs earlier runs found. TARGET is `settings` (Sedrin.ini, the default) or `seats`
# (SedrinSeats.txt). New inputs go to BUILD/corpus/TARGET, a failing one to BUILD/artifacts/
# (replay it with: BUILD/sedrin_TARGET_fuzz FILE).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
seconds=$2
target=${3:-settings}
case $target in
    settings) samples=$root/tests/fuzz/corpus max_len=2048 ;;
    # Long enough for the 101 bad lines that bring the count line in.
    seats) samples=$root/tests/fuzz/corpus-seats max_len=4096 ;;
    *) echo "fuzz.sh: unknown target '$target' (settings or seats)" >&2; exit 2 ;;
esac
# The target works in a private folder of its own, so every path it is given is absolute.
mkdir -p "$build/corpus/$target" "$build/artifacts"
exec "$build/sedrin_${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$build/corpus/$target" "$samples"
