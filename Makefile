# The two everyday commands, over the CMake presets: `make run` and `make test`.
.PHONY: all deps build run test bench clean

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

test: build
	ctest --preset default

# Speed and memory, in a release build; start-up is measured under a virtual X server.
bench:
	@scripts/install-deps libbenchmark-dev xvfb xauth
	cmake --preset release
	cmake --build --preset release
	./build/release/bench/zarn_bench
	xvfb-run -a ./build/release/bench/zarn_startup 15 ./build/release/bench/zarn_timed ./build/release/bench/zarn_floor

clean:
	rm -rf build
