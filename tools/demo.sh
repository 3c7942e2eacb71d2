#!/usr/bin/env bash
# Plays the demo scene with the real Sedrin.asi under Wine in the stand-in game. An argument
# names a Sedrin.ini to play with (blanks in its path are fine); without one, or with an empty
# one, the shipped packaging/Sedrin.ini. The game folder gets a copy of it, which the scene edits
# as a player would; the file named is left as it is. Leaves build/demo/scene.svg and
# build/demo/Tavrel.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ini=${1:-$root/packaging/Sedrin.ini}
[ -f "$ini" ] || { echo "no settings file at \"$ini\"" >&2; exit 1; }
ini=$(realpath "$ini")
rm -rf "$root/build/demo"
"$root/tests/e2e/wine-scene.sh" --prepare "$root/build/windows"
SEDRIN_KEEP="$root/build/demo" "$root/tests/e2e/wine-scene.sh" "$root/build/windows" demo "$ini"
echo "picture of the scene: build/demo/scene.svg"
