#!/usr/bin/env bash
# Checks that every C++ source in git is as clang-format (with the repository's .clang-format)
# would write it, without rewriting anything; names the files that are not. `make format`
# rewrites them, `clang-format --dry-run FILE` shows where they differ.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (make deps)" >&2
    exit 1
fi
status=0
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror 2>&1) ||
    status=$?
if [ "$status" -ne 0 ]; then
    echo "not formatted as $(clang-format --version) writes them:" >&2
    # Each difference is reported as FILE:LINE:COLUMN: error: ...
    grep -E '^[^ ].*:[0-9]+:[0-9]+: error: ' <<<"$report" | cut -d: -f1 | uniq |
        sed 's/^/  /' >&2 || echo "$report" >&2
    echo "make format rewrites them" >&2
    exit 1
fi
echo "clang-format: all C++ sources formatted"
