#!/bin/sh
# The core loop from a script: the joystick walks the hero over the board,
# it harvests the ripe plants and their piles go into the warehouse; once
# the flights have landed, taps on the ready order cards complete them for
# gold and xp. Two runs with the same seed and clock dump the same state
# byte for byte.
#   walk_and_harvest.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR [window]
# With "window", one run plays in a window (dummy video) on real frame
# times instead: the same touches walk, harvest and complete, without the
# byte-for-byte comparison.
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
run() { # name
  "$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --input "$script" --frames 700 \
    --data-dir "$1" --dump "$1.json" > "$1.log" 2>&1 || fail "the run $1 failed (see $work/$1.log)"
}

if [ "${4:-}" = window ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$isles" --seed 11 --input "$script" --frames 700 \
    --data-dir a --dump a.json > a.log 2>&1 || fail "the window run failed (see $work/a.log)"
else
  run a
  run b
  cmp -s a.json b.json || fail "two runs with the same seed, clock and input dumped different states"
fi

# Harvested plants reached the warehouse (the meta entity with "Warehouse"),
# where the completed orders spent them, so the kind is stored, if spent
# down to 0; and the orders paid gold above a new player's 100, and xp or
# a level.
python3 - a.json <<'PY' || fail "the harvest did not reach the warehouse, or no order was paid"
import json, sys
entities = json.load(open(sys.argv[1]))
plants = [e["Warehouse"]["plants"] for e in entities if "Warehouse" in e]
currency = {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in entities if "Currency" in e and "UniqueId" in e}
level = [e["PlayerLevel"]["currentLevel"] for e in entities if "PlayerLevel" in e]
harvested = any(k.startswith("pa_") for p in plants for k in p)
paid = currency.get("gold", 0) > 100 and (currency.get("xp", 0) > 0 or (level and level[0] > 1))
sys.exit(0 if harvested and paid else 1)
PY
# The new player's first visit ran the swipe tutorial: the swipe view
# counts the collected piles, the third ends the flow, and the record lists
# the flow and its step.
python3 - a/gameDB <<'PY' || fail "the tutorial record does not show the swipe tutorial completed"
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT Data FROM DatabaseItem WHERE Key = 'tutorial'").fetchone()
data = json.loads(row[0])["data"] if row else {}
print(data)
ok = "swipe" in data.get("completedFlows", []) and "swipe_1" in data.get("completedSteps", [])
sys.exit(0 if ok else 1)
PY
# A new player's first seconds, untouched: the swipe step's hand (its skin
# colour, found nowhere else on the screen) stands over the board's land.
"$isles" --headless --seed 4 --clock 2026-01-01T09:00:00Z --frames 240 --data-dir first \
  --screenshot first.png > first.log 2>&1 || fail "the first-minutes run failed (see $work/first.log)"
python3 - first.png "$(dirname "$script")" <<'PY' || fail "no swiping hand over the board (see $work/first.png)"
import sys
sys.path.insert(0, sys.argv[2])
import png
px = png.read(sys.argv[1])
skin = [(x, y) for y in range(0, 960, 2) for x in range(0, 540, 2) if px(x, y) == (255, 220, 185)]
ys = [y for _, y in skin]
print(len(skin), min(ys, default=None), max(ys, default=None))
# The board's land lies between the order cards and the bottom panels.
sys.exit(0 if len(skin) > 200 and min(ys) > 320 and max(ys) < 800 else 1)
PY
echo "walked, harvested and completed orders"
