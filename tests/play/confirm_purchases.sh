#!/bin/sh
# Diamond purchases that ask first complete through the confirmation popup:
# on a level-4 player's save, a tap on the blocked order card's skip and
# then on the confirmation's buy button pays the skip and completes the
# order; a tap on the golden bush's paid boost and then on buy pays the
# boost. Short of diamonds, the same taps spend nothing.
#   confirm_purchases.sh ISLES_BINARY SCRIPT_DIR WORK_DIR
set -eu
isles=$1
scripts=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

# A new player's save, written once and copied for every row.
"$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --frames 300 --data-dir new \
  > new.log 2>&1 || fail "the new player's run failed (see $work/new.log)"
[ -f new/gameDB ] || fail "the new player's run wrote no save"

# Level 4 with the given diamonds; the first order is the blocked one that
# gates the level ("blocker"), skipped for the level's blockerSkipCost.
prepare() { # dir diamonds
  rm -rf "$1" && cp -r new "$1"
  python3 - "$1/gameDB" "$2" <<'PY' || fail "could not prepare the save in $1"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
def load(key):
    return json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = ?", (key,)).fetchone()[0])
def store(key, value):
    db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = ?", (json.dumps(value), key))
meta = load("meta_data")
for entity in meta["currencies"]:
    if entity["UniqueId"]["id"] == "diamond":
        entity["Currency"]["amount"] = float(sys.argv[2])
meta["playerLevel"] = 4
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop", "GoldenBush"]
store("meta_data", meta)
world = load("dv_world_main")
orders = world["activeOrders"]
orders[0] = {"Order": {"requirements": {"all_materials": 40}}, "PlantOrder": {}, "BlockerOrder": {"lastOrder": True},
             "UniqueId": {"id": "blocker"}}
for order in orders[1:]:
    order["BlockerOrder"] = {"lastOrder": False}
store("dv_world_main", world)
db.commit()
PY
}

# Another seed than the new player's run: the same seed would draw the
# same ids again for the entities this run adds.
row() { # name diamonds script diamonds_after blocker_left boosts_after
  prepare "$1" "$2"
  "$isles" --headless --seed 12 --clock 2026-06-01T12:10:00Z --input "$scripts/$3" --frames 320 \
    --data-dir "$1" --dump "$1.json" > "$1.log" 2>&1 || fail "the run $1 failed (see $work/$1.log)"
  python3 - "$1.json" "$1/gameDB" "$4" "$5" "$6" <<'PY' || fail "row $1 (see $work/$1.log)"
import json, sqlite3, sys
entities = json.load(open(sys.argv[1]))
diamonds = [e["Currency"]["amount"] for e in entities if e.get("UniqueId", {}).get("id") == "diamond"]
boosts = [len(e["GoldenBushes"]["boosts"]) for e in entities if "GoldenBushes" in e]
db = sqlite3.connect(sys.argv[2])
world = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'dv_world_main'").fetchone()[0])
blocker = any(o.get("UniqueId", {}).get("id") == "blocker" for o in world["activeOrders"])
got = (diamonds, blocker, boosts)
want = ([float(sys.argv[3])], sys.argv[4] == "yes", [int(sys.argv[5])])
if got != want:
    print("diamonds, blocker order left, golden-bush boosts:", got, "wanted", want)
    sys.exit(1)
PY
}

#   name           diamonds  script                    after  blocker  boosts
row skip           25        confirm_skip_order.json   5      no       0
row skip_short     1         confirm_skip_order.json   1      yes      0
row bush           25        confirm_golden_bush.json  20     yes      1
row bush_short     1         confirm_golden_bush.json  1      yes      0
echo "order skip and golden-bush boost bought through the confirmation"
