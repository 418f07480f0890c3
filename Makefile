# Quick start: `make play` builds and runs the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps build play test bench sanitize-test fuzz soak clean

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
	@for seed in $(SOAK_SEEDS); do build/release/citygame soak --minutes $(SOAK_MINUTES) --seed $$seed & done; \
	failed=0; for job in $$(jobs -p); do wait $$job || failed=1; done; exit $$failed

clean:
	rm -rf build
