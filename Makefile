# Quick start: `make play` builds and runs the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps build play test bench sanitize-test fuzz clean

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

clean:
	rm -rf build
