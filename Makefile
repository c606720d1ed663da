# The two everyday commands, over the CMake presets: `make run` and `make test`.
.PHONY: all deps build run test package bench fuzz clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

run:
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ] && [ -z "$${QT_QPA_PLATFORM:-}" ]; then \
		echo "make run: no graphical display here (neither DISPLAY nor WAYLAND_DISPLAY is set)."; \
		echo "Run it from a desktop session, or use 'make test', which needs no display."; \
		exit 1; \
	fi
	@$(MAKE) --no-print-directory build
	./build/default/zarn

# The tests twice: as built for players, and under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build
	ctest --preset default
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# The Debian package, in build/default. Its dates are the last commit's unless the caller sets them.
package: build
	cd build/default && SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(git log -1 --format=%ct 2>/dev/null || date +%s)} cpack

# Speed and memory, in a release build; start-up is measured under a virtual X server.
bench:
	@scripts/install-deps libbenchmark-dev xvfb xauth
	cmake --preset release
	cmake --build --preset release
	./build/release/bench/zarn_bench
	xvfb-run -a ./build/release/bench/zarn_startup 15 ./build/release/bench/zarn_timed ./build/release/bench/zarn_floor

# Fuzzes the rules for FUZZ_SECONDS, starting from the seed corpus in fuzz/corpus.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps clang libclang-rt-14-dev
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus
	./build/fuzz/zarn_fuzz -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus fuzz/corpus

clean:
	rm -rf build
