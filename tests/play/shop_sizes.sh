#!/bin/sh
# Every size of a shop product can be bought from its card: on a level-3
# player's save with 200 diamonds and 3 keys, the scripted taps open the
# shop from the currency panel, buy the gold pack's second size (5 packs for
# 90 diamonds) through the confirmation, scroll to the chests and open the
# chest with all keys. A first run only opens the shop and leaves the
# screenshot of the gold cards with their sizes. The dump and the save hold
# both purchases and the amounts they moved.
#   shop_sizes.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

"$isles" --headless --seed 11 --clock 2026-01-01T08:00:00Z --frames 300 --data-dir new \
  > new.log 2>&1 || fail "the new player's run failed (see $work/new.log)"
[ -f new/gameDB ] || fail "the new player's run wrote no save"
python3 "$here/shop_player.py" new/gameDB 200 3 || fail "could not prepare the save"
cp -r new look

# The first three taps open the shop on the gold cards.
python3 - "$script" look.json <<'PY'
import json, sys
events = json.load(open(sys.argv[1]))["events"][:3]
json.dump({"events": events}, open(sys.argv[2], "w"))
PY
"$isles" --headless --seed 3 --clock 2026-01-01T09:00:00Z --input look.json --frames 165 --data-dir look \
  --dump look.dump.json --screenshot sizes.png > look.log 2>&1 || fail "the look run failed (see $work/look.log)"
[ -s sizes.png ] || fail "no screenshot"

"$isles" --headless --seed 3 --clock 2026-01-01T09:00:00Z --input "$script" --frames 520 --data-dir new \
  --dump dump.json > run.log 2>&1 || fail "the shop run failed (see $work/run.log)"
python3 - "$here" look.dump.json dump.json new/gameDB <<'PY' || fail "the purchases (see $work/run.log)"
import sys
sys.path.insert(0, sys.argv[1])
from shop_state import dumped, saved
before, _, items_before = dumped(sys.argv[2])
after, bought, items_after = dumped(sys.argv[3])
# 5 packs of 500 gold for 90 diamonds; 3 chests for the 3 keys, a piece of gear each.
got = (after.get("gold"), after.get("diamond"), after.get("normal_key"), bought, items_after - items_before)
want = (before["gold"] + 2500.0, before["diamond"] - 90.0, 0.0, {"gold_pack": 5, "normal_chest": 3}, 3)
if got != want:
    print("gold, diamonds, keys, bought, new items:", got, "wanted", want)
    sys.exit(1)
record = saved(sys.argv[4])
if "gold_pack" not in record or "normal_chest" not in record:
    print("the save misses a purchase:", record[:400])
    sys.exit(1)
PY
echo "five gold packs bought at once and three chests opened with all keys"
