#!/usr/bin/env bash
# Runs every fuzz target for a bounded time; a crash input is kept under build/fuzz-crashes and fails the run.
set -euo pipefail
dir=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
crashes=build/fuzz-crashes
mkdir -p "$crashes"
status=0
for target in "$dir"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" "$work" -max_total_time="$seconds" -artifact_prefix="$crashes/$name-" -print_final_stats=0 >"$crashes/$name.log" 2>&1; then
    echo "$name found a crash; inputs kept in $crashes:" >&2
    tail -n 30 "$crashes/$name.log" >&2
    status=1
  fi
  rm -rf "$work"
done
exit $status
