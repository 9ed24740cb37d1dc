#!/bin/sh
# The core loop from a script: the joystick walks the hero over the board,
# it harvests the ripe plants and their piles go into the warehouse; two
# runs with the same seed and clock dump the same state byte for byte.
#   walk_and_harvest.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
run() { # name
  "$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --input "$script" --frames 420 \
    --data-dir "$1" --dump "$1.json" > "$1.log" 2>&1 || fail "the run $1 failed (see $work/$1.log)"
}

run a
run b
cmp -s a.json b.json || fail "two runs with the same seed, clock and input dumped different states"

# The warehouse is the meta entity with "Warehouse"; its plants must hold
# at least one harvested kind with a positive amount.
python3 - a.json <<'PY' || fail "the warehouse holds no harvested plants"
import json, sys
entities = json.load(open(sys.argv[1]))
plants = [e["Warehouse"]["plants"] for e in entities if "Warehouse" in e]
sys.exit(0 if any(v > 0 for p in plants for k, v in p.items() if k.startswith("pa_")) else 1)
PY
echo "walked and harvested"
