#!/usr/bin/env bash
# How long ./play takes to start when nothing changed, beside the game
# binary run directly, both in this run:  bench/startup.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$here/play" --headless --frames 1 --data-dir "$data/warm" >/dev/null 2>&1  # builds, if needed
time_of() { # command...: mean seconds over $runs runs
  local start end
  start=$(date +%s.%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
  end=$(date +%s.%N)
  echo "scale=4; ($end - $start) / $runs" | bc
}
binary=$(time_of "$here/build/app/isles" --headless --frames 1 --data-dir "$data/b")
play=$(time_of "$here/play" --headless --frames 1 --data-dir "$data/p")
echo "game binary: ${binary} s   ./play: ${play} s   ratio: $(echo "scale=2; $play / $binary" | bc)"
