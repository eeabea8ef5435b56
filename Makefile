# Entry points for a fresh machine: each target installs what is missing,
# configures and builds before it runs.
JOBS ?= $(shell nproc)

# Options for the game session, e.g. make play PLAY_ARGS="--level 3 --games 2".
PLAY_ARGS ?=

.PHONY: deps build play demo test asan test-asan bench format clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The game in a window when there is a display, the headless session otherwise.
play: build
	apps/desktop/play.sh build/default $(PLAY_ARGS)

demo: build
	./build/default/apps/demo/orvane-demo

test: build
	ctest --preset default -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

test-asan: asan
	ctest --preset asan -j $(JOBS)

bench: build
	./build/default/bench/orvane-bench

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
