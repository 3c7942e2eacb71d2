#!/usr/bin/env bash
# check-imports.sh Sedrin.asi HOST_DEF: the plug-in must be self-contained, importing only Windows
# system DLLs and the host, and must import the host's functions under their decorated names, the
# ones HOST_DEF (host/ScriptHookRDR2.def) binds the plain names to. It must export nothing: the
# host finds the plug-in by its entry point alone, and anything in the export table would be an
# internal or runtime symbol leaked to the game process.
set -euo pipefail
asi=$1
def=$2
file=$(basename "$asi")
headers=$(x86_64-w64-mingw32-objdump -p "$asi")
dlls=$(grep 'DLL Name:' <<<"$headers" | awk '{print $3}' | sort -u)
echo "$file imports from:" $dlls
status=0
for dll in $dlls; do
    case "${dll,,}" in
        kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | ntdll.dll | scripthookrdr2.dll) ;;
        api-ms-win-*) ;;
        *) echo "unexpected import: $dll" >&2; status=1 ;;
    esac
done
# Every function taken from the host is one of its decorated exports.
host_names=$(sed -n '/DLL Name: ScriptHookRDR2.dll/,/^$/p' <<<"$headers" | awk 'NR > 2 && NF >= 3 {print $3}')
[ -n "$host_names" ] || { echo "imports nothing from ScriptHookRDR2.dll" >&2; status=1; }
# The decorated name of each "plain == decorated" line.
known=" $(sed -n 's/^[A-Za-z_][A-Za-z0-9_]* == \([^ ]*\)$/\1/p' "$def" | tr '\n' ' ')"
[ "$known" != " " ] || { echo "no host functions in $def" >&2; exit 1; }
for name in $host_names; do
    echo "  host import: $name"
    [[ "$known" == *" $name"[[:space:]]* ]] || { echo "not a host export: $name" >&2; status=1; }
done

# The export table. The linker may leave an empty one behind; what counts are its entries: the
# number of addresses and of names, in hexadecimal, under "Number in:".
counts=$(sed -n '/^Number in:/,/^Table Addresses/p' <<<"$headers" |
    awk '/Table/ && !/^Table Addresses/ {print $NF}')
exports=0
for count in $counts; do
    exports=$((exports + 16#$count))
done
if [ "$exports" -ne 0 ]; then
    echo "$file exports $((16#$(head -n1 <<<"$counts"))) symbols, none allowed; the first:" >&2
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed '1d;/^$/d' |
        head -n 20 >&2
    status=1
else
    echo "$file exports nothing"
fi
exit $status
