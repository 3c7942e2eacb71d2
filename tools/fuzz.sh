#!/usr/bin/env bash
# fuzz.sh BUILD SECONDS: feeds the settings loader arbitrary Sedrin.ini contents for SECONDS with
# the libFuzzer target built in BUILD (the fuzz preset), starting from tests/fuzz/corpus and the
# inputs earlier runs found. New inputs go to BUILD/corpus/settings, a failing one to
# BUILD/artifacts/ (replay it with: BUILD/sedrin_settings_fuzz FILE).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
seconds=$2
# The target works in a private folder of its own, so every path it is given is absolute.
mkdir -p "$build/corpus/settings" "$build/artifacts"
exec "$build/sedrin_settings_fuzz" -max_total_time="$seconds" -max_len=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" "$build/corpus/settings" "$root/tests/fuzz/corpus"
