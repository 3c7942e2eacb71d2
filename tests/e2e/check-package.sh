#!/usr/bin/env bash
# check-package.sh WINDOWS_BUILD: checks the release zip made from the windows build (its `package`
# target, which `make test` builds first): what the player unpacks is the Sedrin.asi of that build
# and its four text files, each with CR LF line ends throughout (a bare LF shows as one long line
# in some Windows editors), a README.txt that names the version, and a CHANGES.txt whose first
# line names the version the DLL carries in its version resource (what Windows shows in the file's
# properties, and mod managers read).
set -euo pipefail
build=$(realpath "$1")
cache=$build/CMakeCache.txt
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cache")
root=$(sed -n 's/^Sedrin_SOURCE_DIR:STATIC=//p' "$cache")
zip=$root/dist/Sedrin-$version.zip
[ -f "$zip" ] || { echo "no $zip: build the windows preset's package target first" >&2; exit 1; }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
status=0
for file in Sedrin.asi README.txt Sedrin.ini SedrinSeats.txt CHANGES.txt; do
    [ -f "$unpacked/$file" ] || { echo "$(basename "$zip") lacks $file" >&2; status=1; }
done
# A zip older than the build would ship another plug-in than the one the other tests check.
if [ -f "$unpacked/Sedrin.asi" ] && ! cmp -s "$unpacked/Sedrin.asi" "$build/Sedrin.asi"; then
    echo "$(basename "$zip") holds another Sedrin.asi than $build: build its package target again" >&2
    status=1
fi
for file in README.txt Sedrin.ini SedrinSeats.txt CHANGES.txt; do
    [ -f "$unpacked/$file" ] || continue
    # Every line, the last one too, ends with CR LF.
    bare=$(grep -c -v $'\r$' "$unpacked/$file" || true)
    if [ "$bare" -ne 0 ] || [ "$(tail -c 1 "$unpacked/$file")" != "" ]; then
        echo "$file: lines without CR LF:" >&2
        grep -n -v $'\r$' "$unpacked/$file" | head -n 5 >&2
        status=1
    fi
done
if ! grep -q -F "Version $version" "$unpacked/README.txt" 2>/dev/null; then
    echo "README.txt does not name version $version" >&2
    status=1
fi
# The DLL's own FileVersion, as windres reads it back from the version resource.
carried=$(x86_64-w64-mingw32-windres -i "$unpacked/Sedrin.asi" -O rc 2>/dev/null |
    sed -n 's/^ *VALUE "FileVersion", "\(.*\)"\r\?$/\1/p' || true)
if [ -z "$carried" ]; then
    echo "Sedrin.asi carries no FileVersion that windres can read" >&2
    status=1
elif [ "$carried" != "$version" ]; then
    echo "Sedrin.asi carries version $carried, the build says $version" >&2
    status=1
fi
first=$(head -n 1 "$unpacked/CHANGES.txt" 2>/dev/null | tr -d '\r')
if [ "$first" != "Sedrin $carried" ]; then
    echo "CHANGES.txt begins with \"$first\", not \"Sedrin $carried\"" >&2
    status=1
fi
[ "$status" -ne 0 ] ||
    echo "$(basename "$zip"): Sedrin.asi $carried and four text files with CR LF ends"
exit $status
