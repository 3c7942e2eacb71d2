#!/usr/bin/env bash
# Installs what the builds and tests need on a Debian machine (as root), or says what is missing.
set -euo pipefail

have() { command -v "$1" >/dev/null 2>&1; }

# fuzzer_links: clang++ builds a libFuzzer target with the sanitizers of the fuzz preset
# (cmake/fuzz.cmake). Their runtimes come in a package of their own, apart from clang.
fuzzer_links() {
    local dir status=0
    dir=$(mktemp -d)
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
        >"$dir/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$dir/probe.cpp" -o "$dir/probe" >/dev/null 2>&1 ||
        status=1
    rm -rf "$dir"
    return $status
}

# fuzzer_package: the package with the runtimes of the installed clang: libclang-rt-NN-dev, NN
# the major version that `clang++ --version` names; releases that ship no such package keep them
# in libclang-common-NN-dev.
fuzzer_package() {
    local major
    major=$(clang++ --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
    [ -n "$major" ] || { echo "cannot read the version of clang++" >&2; return 1; }
    if apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
        echo "libclang-rt-$major-dev"
    else
        echo "libclang-common-$major-dev"
    fi
}

# install_packages PACKAGE...: as root installs them; otherwise names them and stops.
install_packages() {
    [ $# -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages: $*" >&2
        echo "install them with: sudo apt-get install $*" >&2
        exit 1
    fi
    echo "installing: $*"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "$@" >/dev/null
}

need=()
have cmake || need+=(cmake)
have ninja || need+=(ninja-build)
have g++ || need+=(g++)
have clang++ || need+=(clang)
have clang-format || need+=(clang-format)
have x86_64-w64-mingw32-g++-posix || need+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
have wine || need+=(wine wine64)
have zip || need+=(zip)
have ccache || need+=(ccache)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
# With clang++ already there, its fuzzer runtimes go in the same round.
runtimes=
if have clang++ && ! fuzzer_links; then
    runtimes=$(fuzzer_package)
    need+=("$runtimes")
fi
install_packages "${need[@]}"

# A clang++ installed just now may lack them too.
if ! fuzzer_links; then
    if [ -z "$runtimes" ]; then
        runtimes=$(fuzzer_package)
        install_packages "$runtimes"
    fi
    fuzzer_links || {
        echo "clang++ -fsanitize=fuzzer still does not link after installing $runtimes" >&2
        exit 1
    }
fi
