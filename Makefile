# The two everyday commands, over the CMake presets: `make run` and `make test`.
.PHONY: all deps build run test package windows web web-deps web-bench bench fuzz clean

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

# The tests twice: as built for players, and under AddressSanitizer and UndefinedBehaviorSanitizer;
# then the page's, in Chromium, Firefox and WebKit.
test: build web
	ctest --preset default
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan
	ctest --preset web

# The Debian package, in build/default. Its dates are the release's unless the caller sets them.
package: build
	cd build/default && cpack

# zarn.exe and its zip in build/windows, cross-built against a static Qt for Windows, with every
# test run under wine. scripts/static-qt builds that Qt once into a cache outside the build tree
# (35 to 45 minutes); WINDOWS_QT=DIR takes a Qt of your own instead. One wine server serves the
# whole run, as a server still shutting down can fail the next program; the prefix is set up
# first, so that the services wine starts then don't hold on to the build's output.
WINDOWS_QT ?=
windows:
	@scripts/install-deps g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools \
		wine wine64 googletest icoutils zip
	@set -e; \
	qt="$(WINDOWS_QT)"; [ -n "$$qt" ] || qt=$$(scripts/static-qt windows); \
	export ZARN_WINDOWS_QT="$$qt" WINEPREFIX="$(CURDIR)/build/windows/wine"; \
	set -x; \
	cmake --preset windows; \
	mkdir -p "$$WINEPREFIX"; \
	wineserver --persistent; \
	trap 'wineserver --kill' EXIT; \
	wineboot --init >/dev/null 2>&1 </dev/null; \
	cmake --build --preset windows; \
	ctest --preset windows

# The page in build/web/site and its zip: HTML over the rules compiled by emscripten. What the
# page's tests need comes with it.
web-deps:
	@scripts/install-deps emscripten binaryen esbuild googletest node-acorn node-cjs-module-lexer node-undici fonttools python3-brotli python3-pil zip chromium firefox-esr webkit2gtk-driver \
		xvfb xauth dbus at-spi2-core python3-gi gir1.2-atspi-2.0
	@command -v npm >/dev/null || scripts/install-deps npm
	@mkdir -p build/npm && cp tests/page/package.json tests/page/package-lock.json build/npm/
	npm ci --prefix build/npm --no-audit --no-fund

web: web-deps
	cmake --preset web
	cmake --build --preset web

# What a first visit fetches, and how soon the game takes a guess on a slow phone, against a bare
# page from the same server.
web-bench: web
	"$$(scripts/debian-node build/web/debian-node)" bench/web.mjs build/web/site

# Speed and memory, in a release build; start-up is measured under a virtual X server.
bench:
	@scripts/install-deps libbenchmark-dev xvfb xauth
	cmake --preset release
	cmake --build --preset release
	./build/release/bench/zarn_bench
	xvfb-run -a ./build/release/bench/zarn_startup 15 ./build/release/bench/zarn_timed ./build/release/bench/zarn_floor

# Fuzzes the rules' entries, then the snapshots a game is opened again from, for FUZZ_SECONDS
# each, starting from the seed corpora in fuzz/.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps clang libclang-rt-14-dev
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus build/fuzz/snapshot-corpus
	./build/fuzz/zarn_rules_fuzz -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus fuzz/corpus
	./build/fuzz/zarn_snapshot_fuzz -max_total_time=$(FUZZ_SECONDS) build/fuzz/snapshot-corpus fuzz/snapshot-corpus

clean:
	rm -rf build
