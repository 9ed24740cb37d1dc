#!/bin/sh
# The shop sells from the currency panel: on a level-3 player's save with 60
# diamonds, the scripted taps open the shop from the panel's shop button, buy
# the gold pack for 20 diamonds through the confirmation, scroll down to the
# diamonds and buy a pile of 60 through the local store, confirmed on its
# sheet. The dump and the save hold both purchases and the amounts they moved.
#   shop.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

"$isles" --headless --seed 11 --clock 2026-01-01T08:00:00Z --frames 300 --data-dir data \
  > new.log 2>&1 || fail "the new player's run failed (see $work/new.log)"
[ -f data/gameDB ] || fail "the new player's run wrote no save"
python3 "$here/shop_player.py" data/gameDB 60 || fail "could not prepare the save"

"$isles" --headless --seed 3 --clock 2026-01-01T09:00:00Z --input "$script" --frames 520 --data-dir data \
  --dump dump.json --screenshot shop.png > run.log 2>&1 || fail "the shop run failed (see $work/run.log)"
[ -s shop.png ] || fail "no screenshot"
python3 - "$here" dump.json data/gameDB <<'PY' || fail "the purchases (see $work/run.log)"
import sys
sys.path.insert(0, sys.argv[1])
from shop_state import dumped, saved
amounts, bought, _ = dumped(sys.argv[2])
# 100 gold + 500 from the pack; 60 diamonds - 20 for the pack + 60 from the store.
got = (amounts.get("gold"), amounts.get("diamond"), bought)
want = (600.0, 100.0, {"gold_pack": 1, "gem_pack": 1})
if got != want:
    print("gold, diamonds, bought:", got, "wanted", want)
    sys.exit(1)
record = saved(sys.argv[3])
if "gold_pack" not in record or "gem_pack" not in record:
    print("the save misses a purchase:", record[:400])
    sys.exit(1)
PY
echo "a gold pack and a diamond pack bought from the shop"
