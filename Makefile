# The README's commands. Each installs what it needs first (as root on Debian).
#   make demo   play the plug-in's main job: Sedrin.asi under Wine in the stand-in game
#   make test   every test: the format check, native, sanitized and end-to-end under Wine, and a
#               minute of fuzzing
#   make chaos  a long chaos run under the sanitizers (FRAMES=1000000, SEED=a new one each time)
#   make fuzz   fuzz the settings and seat list loaders side by side for longer (FUZZ_SECONDS=600
#               each)

INI ?=
FRAMES ?= 1000000
SEED ?= $(shell date +%s)
FUZZ_SECONDS ?= 600

presets := windows linux linux-asan fuzz

.PHONY: all deps $(addprefix build-,$(presets)) test demo bench package format format-check \
	chaos fuzz

all: build-windows build-linux

deps:
	@tools/install-deps.sh

# build-PRESET: configures and builds the CMake preset PRESET in build/PRESET.
$(addprefix build-,$(presets)): build-%: deps
	cmake --preset $* >/dev/null
	cmake --build --preset $*

# Every build a test needs comes first, the release zip included, so that no test builds.
test: format-check build-windows package build-linux build-linux-asan build-fuzz
	ctest --preset linux
	ctest --preset linux-asan
	ctest --preset fuzz

# The chaos scene (sim/ChaosGame.h) for FRAMES frames under ASan and UBSan; it prints its seed
# first, and SEED=that number replays the run exactly.
chaos: build-linux-asan
	mkdir -p build/linux-asan/scenes/chaos-long
	cd build/linux-asan/scenes/chaos-long && \
		SEDRIN_CHAOS_SEED="$(SEED)" SEDRIN_CHAOS_FRAMES="$(FRAMES)" ../../sedrin-scenes chaos

fuzz: build-fuzz
	tools/fuzz.sh build/fuzz "$(FUZZ_SECONDS)"

# INI may hold blanks: it is passed on as one argument.
demo: build-windows
	tools/demo.sh "$(INI)"

package: build-windows
	cmake --build --preset windows --target package

bench: build-linux
	build/linux/sedrin_bench

format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format -i

# Checks the formatting without rewriting: fails naming the files `make format` would change.
# Then the documents: their links and quoted paths, and the folders' rules ARCHITECTURE.md states.
format-check: deps
	tools/check-format.sh
	tools/check-docs.sh
