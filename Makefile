# Entry points for a fresh machine: each target installs what is missing,
# configures and builds before it runs.
JOBS ?= $(shell nproc)

# Options for the game session, e.g. make play PLAY_ARGS="--level 3 --games 2".
PLAY_ARGS ?=

# Where `make install` puts the game: PREFIX/bin, PREFIX/share/orvane and the
# desktop menu's entry and icon under PREFIX/share.
PREFIX ?= $(HOME)/.local

# What `make play` builds: the window, the headless session and the assets
# they load (art, icon, sounds, videos, resource archives); no tests or
# benchmarks, in build/play.
PLAY_TARGETS = orvane-desktop orvane orvane_art orvane_icon orvane_sounds orvane_videos \
	orvane_resource_archives

.PHONY: deps play-deps play-build build install uninstall play demo test asan test-asan tsan test-tsan fuzz bench level-report format clean

deps:
	@scripts/install-deps.sh test

play-deps:
	@scripts/install-deps.sh play

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The list of what was installed is kept apart from CMake's own manifest,
# which every `cmake --install` (the install test's too) writes again.
install: build
	cmake --install build/default --prefix "$(PREFIX)"
	cp build/default/install_manifest.txt build/default/installed-files.txt

# Removes what the last `make install` put in place.
uninstall:
	@if [ -f build/default/installed-files.txt ]; then \
		xargs -d '\n' rm -f -- < build/default/installed-files.txt; \
		rm -f build/default/installed-files.txt; \
	else \
		echo "nothing installed from build/default"; \
	fi

play-build: play-deps
	cmake --preset play
	cmake --build --preset play -j $(JOBS) --target $(PLAY_TARGETS)

# The game in a window when there is a display, the headless session otherwise.
play: play-build
	apps/desktop/play.sh build/play $(PLAY_ARGS)

demo: build
	./build/default/apps/demo/orvane-demo

test: build
	ctest --preset default -j $(JOBS)

# The level report: every level's deals solved and played by a modelled
# player, on every core; a table on the terminal, a CSV and an SVG chart in
# build/default/level-report. Options, e.g. LEVEL_REPORT_ARGS="--deals 200".
LEVEL_REPORT_ARGS ?=

level-report: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target orvane-levels
	./build/default/tools/tables/orvane-levels --out build/default/level-report $(LEVEL_REPORT_ARGS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

test-asan: asan
	ctest --preset asan -j $(JOBS)

# ThreadSanitizer over the suites that run threads: the HTTP client, the
# request queue (the protocol suite), the updater, the server and the
# genie's planning worker (the features suite). Only their programs are
# built, to keep the run short.
TSAN_TARGETS = engine_tests protocol_tests updater_tests server_tests features_tests

tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target $(TSAN_TARGETS)

test-tsan: tsan
	ctest --preset tsan -j $(JOBS) -L '^(protocol|server|updater|features)$$'
	ctest --preset tsan -j $(JOBS) -R '^HttpClientTest\.'

# The fuzz harnesses (clang, libFuzzer with the address and undefined
# behaviour sanitizers) in build/fuzz, each run FUZZ_SECONDS, FUZZ_JOBS at
# a time. What they find stays in build/fuzz; a crash fails the target.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
FUZZ_HARNESSES ?= json cipher plist zip_entry_name zip_archive server_request reply_apply name_field

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_HARNESSES))
	FUZZ_JOBS=$(FUZZ_JOBS) scripts/run-fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_HARNESSES)

# The server's load suite pins the server to two cores and itself to six
# others when the machine has them (bench/server-load.md).
LOAD_CORES ?= $(shell [ "$$(nproc)" -ge 8 ] && echo "--server-cores 0,1 --client-cores 2-7")

bench: build
	./build/default/bench/orvane-bench
	./build/default/server/orvane-load --suite build/default/server/orvane-server $(LOAD_CORES)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
