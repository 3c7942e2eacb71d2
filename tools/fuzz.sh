#!/usr/bin/env bash
# fuzz.sh BUILD SECONDS [TARGET...]: feeds the loaders arbitrary file contents for SECONDS each
# with the libFuzzer targets built in BUILD (the fuzz preset), starting from each target's sample
# files and the inputs earlier runs found. A TARGET is `settings` (Sedrin.ini) or `seats`
# (SedrinSeats.txt); without one, both. Several targets run side by side, one a core, each line
# they print led by the target's name. New inputs go to BUILD/corpus/TARGET, a failing one to
# BUILD/artifacts/ (replay it with: BUILD/sedrin_TARGET_fuzz FILE).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings seats)

# fuzz TARGET: runs the one target for the given time.
fuzz() {
    local target=$1 samples max_len
    case $target in
        settings) samples=$root/tests/fuzz/corpus max_len=2048 ;;
        # Long enough for the 101 bad lines that bring the count line in.
        seats) samples=$root/tests/fuzz/corpus-seats max_len=4096 ;;
        *) echo "fuzz.sh: unknown target '$target' (settings or seats)" >&2; return 2 ;;
    esac
    # The target works in a private folder of its own, so every path it is given is absolute.
    mkdir -p "$build/corpus/$target" "$build/artifacts"
    "$build/sedrin_${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$build/corpus/$target" "$samples"
}

if [ ${#targets[@]} -eq 1 ]; then
    fuzz "${targets[0]}"
    exit
fi
pids=()
for target in "${targets[@]}"; do
    (fuzz "$target" 2>&1 | sed -u "s/^/$target: /") &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    wait "${pids[$i]}" || { echo "fuzz.sh: ${targets[$i]} failed" >&2; status=1; }
done
exit $status
