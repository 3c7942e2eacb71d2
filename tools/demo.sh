#!/usr/bin/env bash
# Plays the demo scene with the real Sedrin.asi under Wine. An argument names a Sedrin.ini to use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ini=${1:-}
"$root/tests/e2e/wine-scene.sh" --prepare "$root/build/windows"
"$root/tests/e2e/wine-scene.sh" "$root/build/windows" spine ${ini:+"$(realpath "$ini")"}
