#!/usr/bin/env bash
# wine-scene.sh WINDOWS_BUILD SCENE [INI]: plays SCENE with the real Sedrin.asi under Wine, in a
# fresh game folder (with INI as its Sedrin.ini when given). Exit 0 when the scene played out.
# wine-scene.sh --prepare WINDOWS_BUILD: creates the Wine prefix the scenes share, once. The
# scenes play the windows preset's build as it is: build it first.
# With SEDRIN_KEEP=DIR, what the scene left in the game folder (Tavrel.log, scene.svg) is copied
# to DIR.
set -euo pipefail

if ! command -v wine >/dev/null; then
    echo "wine is not installed (Debian: apt-get install wine wine64); run 'make deps' as root" >&2
    exit 1
fi

prepare=0
if [ "$1" = "--prepare" ]; then prepare=1; shift; fi
build=$(realpath "$1")
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

if [ "$prepare" = 1 ]; then
    mkdir -p "$build"
    [ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1
    wineserver --wait || true
    exit 0
fi

scene=$2
for file in sedrin-runner.exe ScriptHookRDR2.dll Sedrin.asi; do
    [ -f "$build/$file" ] || { echo "missing $build/$file: build the windows preset first" >&2; exit 1; }
done
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
if [ $# -ge 3 ]; then cp "$3" "$game/Sedrin.ini"; fi
cd "$game"
status=0
wine "$build/sedrin-runner.exe" "$scene" | tr -d '\r' || status=$?
if [ -n "${SEDRIN_KEEP:-}" ]; then
    mkdir -p "$SEDRIN_KEEP"
    for file in Tavrel.log scene.svg; do
        [ -f "$file" ] && cp "$file" "$SEDRIN_KEEP/"
    done
fi
exit $status
