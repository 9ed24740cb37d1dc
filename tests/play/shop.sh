#!/bin/sh
# The shop sells from the currency panel: on a level-3 player's save with 60
# diamonds, the scripted taps open the shop from the panel's shop button, buy
# the gold pack for 20 diamonds through the confirmation, scroll down to the
# diamonds and buy a pile of 60 through the local store. The dump and the
# save hold both purchases and the amounts they moved.
#   shop.sh ISLES_BINARY SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

"$isles" --headless --seed 11 --clock 2026-01-01T08:00:00Z --frames 300 --data-dir data \
  > new.log 2>&1 || fail "the new player's run failed (see $work/new.log)"
[ -f data/gameDB ] || fail "the new player's run wrote no save"
python3 "$here/shop_player.py" data/gameDB || fail "could not prepare the save"

"$isles" --headless --seed 3 --clock 2026-01-01T09:00:00Z --input "$script" --frames 520 --data-dir data \
  --dump dump.json --screenshot shop.png > run.log 2>&1 || fail "the shop run failed (see $work/run.log)"
[ -s shop.png ] || fail "no screenshot"
python3 - dump.json data/gameDB <<'PY' || fail "the purchases (see $work/run.log)"
import json, sqlite3, sys
entities = json.load(open(sys.argv[1]))
amounts = {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in entities if "Currency" in e and "UniqueId" in e}
records = [e["PurchasedProducts"]["products"] for e in entities if "PurchasedProducts" in e]
bought = {k: v["totalCount"] for k, v in records[0].items()} if records else {}
# 100 gold + 500 from the pack; 60 diamonds - 20 for the pack + 60 from the store.
got = (amounts.get("gold"), amounts.get("diamond"), bought)
want = (600.0, 100.0, {"gold_pack": 1, "gem_pack": 1})
if got != want:
    print("gold, diamonds, bought:", got, "wanted", want)
    sys.exit(1)
db = sqlite3.connect(sys.argv[2])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
saved = json.dumps(meta["shopData"])
if "gold_pack" not in saved or "gem_pack" not in saved:
    print("the save misses a purchase:", saved[:400])
    sys.exit(1)
PY
echo "a gold pack and a diamond pack bought from the shop"
