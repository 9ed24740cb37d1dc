#!/bin/sh
# The island fund and the daily wares of a level-3 player past the tutorial.
# The scripted taps close the welcome, open the fund from the side column,
# claim its level 1, close the reward, buy its stage 1 through the store and
# its sheet, close the fund, then open the shop and scroll down to the daily
# wares and offers. The dump holds the claim, the bought stage and its purchase; the
# pictures show the fund's levels and stages and the daily row of the shop.
#   funds.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 6 --clock 2026-03-02T08:00:00Z --frames 300 --data-dir start > new.log 2>&1 ||
  fail "the new player's run failed (see $work/new.log)"
python3 - start/gameDB <<'PY' || fail "could not prepare the save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 3
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop"]
# Basic gear in the backpack: the daily wares are copies of it.
meta["items"] = meta.get("items", []) + [
    {"ConfigId": {"id": item}, "Item": {"piece": 1, "level": 1, "rarity": 0},
     "UniqueId": {"id": "00000000-0000-4000-8000-00000000020%d" % n}}
    for n, item in enumerate(["dv_item_tool_rake", "dv_item_hat_straw", "dv_item_hat_sun", "dv_item_shoe_sandals"])]
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY
# The level-3 player's first run makes the fund.
"$isles" --headless --seed 6 --clock 2026-03-02T08:30:00Z --frames 30 --data-dir start > fund_made.log 2>&1 ||
  fail "the fund's run failed (see $work/fund_made.log)"

run() { # name frames script
  rm -rf "$1" && cp -r start "$1"
  "$isles" --headless --seed 6 --clock 2026-03-02T09:00:00Z --input "$3" --frames "$2" --data-dir "$1" \
    --dump "$1.json" --screenshot "$1.png" > "$1.log" 2>&1 || fail "the $1 run failed (see $work/$1.log)"
  [ -s "$1.png" ] || fail "no picture of $1"
}
python3 - "$script" <<'PY'
import json, sys
events = json.load(open(sys.argv[1]))["events"]
json.dump({"events": [e for e in events if e["frame"] <= 440]}, open("fund_taps.json", "w"))
PY
run fund 480 fund_taps.json
run daily 700 "$script"

python3 - fund.json daily.json <<'PY' || fail "the fund and the shop (see $work)"
import json, sys
entities = json.load(open(sys.argv[1]))
funds = [e for e in entities if e.get("UniqueId", {}).get("id") == "island_fund" and "Fund" in e]
if not funds:
    print("no island fund in the dump")
    sys.exit(1)
fund = funds[0]
records = [e["PurchasedProducts"]["products"] for e in entities if "PurchasedProducts" in e]
bought = {k: v["totalCount"] for k, v in records[0].items()} if records else {}
got = (fund["Fund"]["unlockedStages"], fund["Fund"]["claimedRewards"], fund["Level"]["value"],
       bought.get("island_fund_stage_1"))
want = ([0, 1], {"1": [0]}, 3, 1)
if got != want:
    print("stages, claims, fund level, stage purchases:", got, "wanted", want)
    sys.exit(1)
shop = json.load(open(sys.argv[2]))
wares = [e for e in shop if "DailyShopProduct" in e]
offers = [e["DailyIAPOffers"]["offers"] for e in shop if "DailyIAPOffers" in e]
if len(wares) < 3 or not offers or len(offers[0]) != 4:
    print("daily wares:", len(wares), "daily offers:", offers)
    sys.exit(1)
PY

python3 - fund.png daily.png "$here" <<'PY' || fail "the pictures (see $work)"
import sys
sys.path.insert(0, sys.argv[3])
import png

def count(px, rgb, box, tolerance=16):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if all(abs(c - w) <= tolerance for c, w in zip(px(x, y), rgb)))

fund = png.read(sys.argv[1])
daily = png.read(sys.argv[2])
checks = [("level 1's claimed cell", fund, (61, 122, 63), (238, 268, 298, 292), 300),
          ("the bought stage's open header", fund, (181, 101, 29), (320, 190, 480, 240), 2000),
          ("the bought stage's level-1 claim", fund, (46, 158, 91), (420, 268, 480, 292), 300),
          ("the daily wares' price buttons", daily, (46, 158, 91), (20, 720, 520, 770), 3000)]
for name, px, rgb, box, least in checks:
    n = count(px, rgb, box)
    if n < least:
        print("too little of", name, "in the picture:", n, "wanted at least", least)
        sys.exit(1)
PY
echo "the fund's level 1 claimed and its stage 1 bought through the store by taps, and the shop shows the daily wares and offers"
