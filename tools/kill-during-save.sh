#!/usr/bin/env bash
# Kills a run that saves all the time (the soak's restless player changes focus and quits again and again)
# with SIGKILL at random moments, KILLS times on one data directory, and after every kill starts the game
# again: the soak's first check reads the save file and the settings store as the kill left them, so each
# must decode and pass the store's integrity check.
#   tools/kill-during-save.sh [CITYGAME] [KILLS]
set -euo pipefail
bin=${1:-build/release/citygame}
kills=${2:-30}
dir=$(mktemp -d "${TMPDIR:-/tmp}/citygame-kills-XXXXXX")
trap 'rm -rf "$dir"' EXIT
for i in $(seq 1 "$kills"); do
  "$bin" soak --minutes 100000 --seed "$i" --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" &
  pid=$!
  sleep "0.$((RANDOM % 9 + 1))$((RANDOM % 10))"
  if ! kill -9 "$pid" 2>/dev/null; then
    # It ended before the kill: only a failed check ends it early.
    if ! wait "$pid"; then echo "kill-during-save: run $i failed before its kill:" >&2; cat "$dir/err" >&2; exit 1; fi
  fi
  wait "$pid" 2>/dev/null || true
  if ! "$bin" soak --minutes 0.01 --seed 0 --data-dir "$dir/data" >"$dir/out" 2>"$dir/err"; then
    echo "kill-during-save: after kill $i the next start found:" >&2
    cat "$dir/err" >&2
    exit 1
  fi
done
saves=$(ls "$dir/data" | tr '\n' ' ')
echo "kill-during-save: $kills kills, every next start read the save file and the settings store ($saves)"
