#!/usr/bin/env bash
# tools/traces.sh BUILD OUT: plays every native scene of BUILD (build/linux, say) with its trace
# and three chaos seeds, into OUT: for each, the trace of natives and host calls (trace.txt), the
# timeline and the plug-in's log without its time stamps (log.txt). Two folders written from two
# builds are compared with `diff -r`: a change that keeps the plug-in's behaviour keeps them equal.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
source_dir=$(realpath "$(dirname "$0")/..")
rm -rf "$out"
mkdir -p "$out"

play() {  # play NAME FOLDER [ENV...]
    local name=$1 folder=$2
    shift 2
    mkdir -p "$folder"
    (cd "$folder" && env "$@" SEDRIN_TRACE_FILE="$folder/trace.txt" \
        "$build/sedrin-scenes" "$name" >timeline.txt 2>&1) || echo "$name: failed ($folder)"
    if [ -f "$folder/Tavrel.log" ]; then
        sed -E 's/^\[[^]]*\] //' "$folder/Tavrel.log" >"$folder/log.txt"
        rm "$folder/Tavrel.log"
    fi
}

for scene in spine sit bench lean lean-prompt demo player-files editor-saves \
    failed-tick ground-sit rail-and-ledge; do
    play "$scene" "$out/$scene"
done
mkdir -p "$out/settings"
cp "$source_dir/tests/e2e/settings.ini" "$out/settings/Sedrin.ini"
play settings "$out/settings"
for seed in 1 3 5; do
    play chaos "$out/chaos-$seed" SEDRIN_CHAOS_SEED=$seed SEDRIN_CHAOS_FRAMES=20000
done
echo "traces in $out"
