# The README's commands. Each installs what it needs first (as root on Debian).
#   make demo   play the plug-in's main job: Sedrin.asi under Wine in the stand-in game
#   make test   every test: the format check, native, sanitized and end-to-end under Wine, and a
#               minute of fuzzing
#   make chaos  a long chaos run under the sanitizers (FRAMES=1000000, SEED=a new one each time)
#   make fuzz   fuzz the settings and seat list loaders for longer (FUZZ_SECONDS=600 each)

INI ?=
FRAMES ?= 1000000
SEED ?= $(shell date +%s)
FUZZ_SECONDS ?= 600

.PHONY: all deps windows linux linux-asan fuzz-build test demo bench package format format-check \
	chaos fuzz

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

fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

test: format-check windows linux linux-asan fuzz-build
	ctest --preset linux
	ctest --preset linux-asan
	ctest --preset fuzz

# The chaos scene (sim/ChaosGame.h) for FRAMES frames under ASan and UBSan; it prints its seed
# first, and SEED=that number replays the run exactly.
chaos: linux-asan
	mkdir -p build/linux-asan/scenes/chaos-long
	cd build/linux-asan/scenes/chaos-long && \
		SEDRIN_CHAOS_SEED="$(SEED)" SEDRIN_CHAOS_FRAMES="$(FRAMES)" ../../sedrin-scenes chaos

fuzz: fuzz-build
	tools/fuzz.sh build/fuzz "$(FUZZ_SECONDS)" settings
	tools/fuzz.sh build/fuzz "$(FUZZ_SECONDS)" seats

# INI may hold blanks: it is passed on as one argument.
demo: windows
	tools/demo.sh "$(INI)"

package: windows
	cmake --build --preset windows --target package

bench: linux
	build/linux/sedrin_bench

format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format -i

# Checks the formatting without rewriting: fails naming the files `make format` would change.
format-check: deps
	tools/check-format.sh
