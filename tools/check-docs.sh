#!/usr/bin/env bash
# Checks that the documents say what the repository holds: every relative link in README.md,
# ARCHITECTURE.md and docs/*.md leads to a file or folder that exists, and so does every path they
# quote in backticks whose first folder is one of the repository's (`sim/World.h`, `world/*Natives.h`;
# `build/...` and other folders the build makes are not checked). Then the rules ARCHITECTURE.md
# states of the plug-in's sources that a search can check: which folders include which, where the
# platform's headers and the host's native-call functions appear. Names what breaks them.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
fail() {
    echo "$1" >&2
    status=1
}

# The folders of the repository, from git: a quoted path under another is not checked.
mapfile -t folders < <(git ls-files | sed -n 's|^\([^/]*\)/.*|\1|p' | sort -u)
is_repository_folder() {
    local folder
    for folder in "${folders[@]}"; do
        [ "$folder" = "$1" ] && return 0
    done
    return 1
}

for doc in README.md ARCHITECTURE.md docs/*.md; do
    [ -f "$doc" ] || { fail "$doc: missing"; continue; }
    base=$(dirname "$doc")
    # The text without fenced code blocks, on one line: a link or a quoted path may be broken
    # across two lines.
    text=$(sed '/^ *```/,/^ *```/d' "$doc" | tr '\n' ' ')
    # Links: [text](target) and ![alt](target), outside code spans; a target of another site, or an
    # anchor in the same page, is not checked.
    while IFS= read -r target; do
        target=${target%%#*}
        [ -n "$target" ] || continue
        case $target in *://* | mailto:*) continue ;; esac
        [ -e "$base/$target" ] || fail "$doc: the link to $target leads nowhere"
    done < <(sed 's/`[^`]*`//g' <<<"$text" | grep -o '\](\([^) ]*\))' | sed 's/^\](\(.*\))$/\1/' || true)
    # Quoted paths: each word of a code span that reads as a path in one of the repository's
    # folders, perhaps with a * in it.
    while IFS= read -r word; do
        word=${word#[\"\'(]}
        word=${word%[\"\'),.:;]}
        [[ $word =~ ^[A-Za-z0-9_.*-]+/[A-Za-z0-9_.*/-]*$ ]] || continue
        is_repository_folder "${word%%/*}" || continue
        compgen -G "$word" >/dev/null || fail "$doc: \`$word\` names no file of the repository"
    done < <(grep -o '`[^`]*`' <<<"$text" | tr -d '`' | tr ' ' '\n' || true)
done

# The plug-in's folders, each with the folders it may include from.
declare -A may_include=(
    [host]="host"
    [support]="host support"
    [world]="host world"
    [seating]="host support world seating"
    [plugin]="host support world seating plugin"
)
plugin_sources=$(git ls-files 'host/*.h' 'host/*.cpp' 'support/*.h' 'support/*.cpp' 'world/*.h' \
    'world/*.cpp' 'seating/*.h' 'seating/*.cpp' 'plugin/*.h' 'plugin/*.cpp')
for source in $plugin_sources; do
    folder=${source%%/*}
    while IFS= read -r included; do
        [[ " ${may_include[$folder]} " == *" ${included%%/*} "* ]] ||
            fail "$source includes $included: $folder/ includes only from ${may_include[$folder]}"
    done < <(sed -n 's|^#include "\([^"]*\)".*|\1|p' "$source")
done
# The platform's headers, in the three files that have a Windows and a POSIX half.
for source in $(grep -l -E '^#include <(windows|unistd|fcntl|ucontext)\.h>|^#include <sys/' \
    $plugin_sources || true); do
    case $source in
        plugin/LibraryEntry.cpp | plugin/FileStamp.cpp | plugin/ProcessClaim.cpp) ;;
        *) fail "$source includes a platform header: only plugin/LibraryEntry.cpp, FileStamp.cpp and ProcessClaim.cpp do" ;;
    esac
done
# The host's native-call functions in the one typed call, and each native declared in world/.
for source in $(grep -l -w -E 'nativeInit|nativePush64|nativeCall' $plugin_sources || true); do
    case $source in
        host/HostApi.h | host/NativeCall.h) ;;
        *) fail "$source calls the host's native functions: only host/NativeCall.h does" ;;
    esac
done
for source in $(grep -l 'Native<' $plugin_sources || true); do
    case $source in
        host/NativeCall.h | world/*Natives.h) ;;
        *) fail "$source declares a native: each is declared in world/*Natives.h" ;;
    esac
done

[ "$status" -eq 0 ] && echo "documents: every link and quoted path found; the sources keep their folders' rules"
exit $status
