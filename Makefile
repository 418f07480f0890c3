# Quick start: `make play` builds and runs the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps build play test bench sanitize-test fuzz soak sanitize-soak kill-test clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	@build/release/citygame play

test: build
	@ctest --preset release -j $(JOBS)

bench: build
	@for b in build/release/bench_*; do $$b; done

sanitize-test: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

FUZZ_TARGETS = $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@tools/run-fuzzers.sh build/fuzz

# A restless player plays the game for SOAK_MINUTES (60) per seed of SOAK_SEEDS, the seeds side by side.
SOAK_MINUTES ?= 60
SOAK_SEEDS ?= 1 2 3 4
soak: build
	@pids=; for seed in $(SOAK_SEEDS); do build/release/citygame soak --minutes $(SOAK_MINUTES) --seed $$seed & \
	pids="$$pids $$!"; done; failed=0; for pid in $$pids; do wait $$pid || failed=1; done; exit $$failed

# CI's bounded soak: SANITIZE_SOAK_MINUTES per seed under AddressSanitizer and UBSan, two seeds side by side.
SANITIZE_SOAK_MINUTES ?= 4
sanitize-soak: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS) --target citygame
	@pids=; for seed in 11 12; do build/sanitize/citygame soak --minutes $(SANITIZE_SOAK_MINUTES) --seed $$seed & \
	pids="$$pids $$!"; done; failed=0; for pid in $$pids; do wait $$pid || failed=1; done; exit $$failed

# KILLS (30) kills at random moments of a run that saves all the time; each next start must read its files.
KILLS ?= 30
kill-test: build
	@tools/kill-during-save.sh build/release/citygame $(KILLS)

# The C++ sources changed since main (committed or not); FILES=... names others.
FILES ?= $(shell git diff --name-only --diff-filter=d $$(git merge-base HEAD main 2>/dev/null || echo HEAD) -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h')

# Formats with .clang-format the files changed since main; FILES="$$(git ls-files '*.cpp' '*.h')" formats the whole tree.
format:
	@[ -z "$(strip $(FILES))" ] || clang-format -i $(FILES)

format-check:
	@[ -z "$(strip $(FILES))" ] || clang-format --dry-run -Werror $(FILES)

# .clang-tidy's checks on the changed sources, with the release build's compile commands.
tidy: build
	@[ -z "$(strip $(filter %.cpp,$(FILES)))" ] || clang-tidy -p build/release --quiet $(filter %.cpp,$(FILES))

clean:
	rm -rf build
