# The README's commands. Each installs what it needs first (as root on Debian).
#   make demo   play the plug-in's main job: Sedrin.asi under Wine in the stand-in game
#   make test   every test: native, sanitized and end-to-end under Wine

INI ?=

.PHONY: all deps windows linux linux-asan test demo bench package format

all: windows linux

deps:
	@tools/install-deps.sh

windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows

linux: deps
	cmake --preset linux >/dev/null
	cmake --build --preset linux

linux-asan: deps
	cmake --preset linux-asan >/dev/null
	cmake --build --preset linux-asan

test: windows linux linux-asan
	ctest --preset linux
	ctest --preset linux-asan

demo: windows
	tools/demo.sh $(INI)

package: windows
	cmake --build --preset windows --target package

bench: linux
	build/linux/sedrin_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
