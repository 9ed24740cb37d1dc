#!/bin/sh
# The airdrop as a level-5 player meets it on the clock, in the occurrence
# that starts at noon: the scripted taps close the welcome and open the
# airdrop from the side column, and the picture shows each pack with its
# goods, its chances and its price. A second run over the folder the first
# left, with the cargo bought out (its counter at 0, as a purchase leaves
# it), taps where its price button stood: the pack reads sold out, the
# popup stays, and nothing is bought or granted.
#   airdrop.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 7 --clock 2026-12-30T11:30:00Z --frames 300 --data-dir start > new.log 2>&1 ||
  fail "the new player's run failed (see $work/new.log)"
python3 - start/gameDB "$here" <<'PY' || fail "could not prepare the save"
import json, sqlite3, sys
sys.path.insert(0, sys.argv[2])
import offers
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 5
offers.settle(meta)
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

cp -r start popup
"$isles" --headless --seed 7 --clock 2026-12-30T12:10:00Z --input "$script" --frames 260 --data-dir popup \
  --screenshot popup.png --dump popup.json > popup.log 2>&1 || fail "the popup's run failed (see $work/popup.log)"

cp -r popup soldout
python3 - soldout/gameDB "$script" <<'PY' || fail "could not sell out the cargo"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["airdropRewardCounters"]["1"]["counter"] = 0
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
events = json.load(open(sys.argv[2]))
# Where the cargo's price button stands while it is for sale.
events["events"].append({"frame": 240, "type": "tap", "x": 415, "y": 633})
json.dump(events, open("soldout_taps.json", "w"))
PY
"$isles" --headless --seed 7 --clock 2026-12-30T12:20:00Z --input soldout_taps.json --frames 300 --data-dir soldout \
  --screenshot soldout.png --dump soldout.json > soldout.log 2>&1 || fail "the sold-out run failed (see $work/soldout.log)"

python3 - "$here" <<'PY' || fail "the airdrop (see $work)"
import json, sys
sys.path.insert(0, sys.argv[1])
import png

def state(dump):
    entities = json.load(open(dump))
    amounts = {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in entities if "Currency" in e and "UniqueId" in e}
    timers = [e["AirdropTimer"] for e in entities if "AirdropTimer" in e]
    return amounts, timers[0] if timers else None

amounts, timer = state("popup.json")
if timer is None or timer["currentState"] != 2:
    print("no running occurrence at noon:", timer)
    sys.exit(1)
counters = {k: v["counter"] for k, v in (timer.get("rewardCounters") or {}).items()}
if counters != {"0": 3, "1": 1}:
    print("the packs' chances:", counters, "wanted the full 3 and 1")
    sys.exit(1)

shot = png.read("popup.png")
goods = {"crate": (62, 386, 338, 478), "cargo": (62, 592, 338, 684)}
for name, box in goods.items():
    # The goods' cream panel, and on it the icons of the pack's goods.
    checks = [("panel", (255, 250, 240), 6, 12000), ("diamond", (64, 170, 230), 60, 120), ("gold", (245, 190, 40), 50, 120)]
    for what, rgb, tolerance, least in checks:
        n = png.count(shot, rgb, tolerance, box)
        if n < least:
            print("too little of the", name, what, "in the picture:", n, "wanted at least", least)
            sys.exit(1)
if png.count(shot, (63, 163, 77), 12, (346, 608, 484, 658)) < 3000:
    print("no price button on the cargo")
    sys.exit(1)

after, timer = state("soldout.json")
if after != amounts:
    moved = {c: (amounts.get(c), after.get(c)) for c in set(amounts) | set(after) if amounts.get(c) != after.get(c)}
    print("the tap on the sold-out cargo moved currencies (before, after):", moved)
    sys.exit(1)
if {k: v["counter"] for k, v in (timer.get("rewardCounters") or {}).items()} != {"0": 3, "1": 0}:
    print("the packs' chances after the tap:", timer.get("rewardCounters"))
    sys.exit(1)
shot = png.read("soldout.png")
if png.count(shot, (154, 136, 112), 8, (346, 608, 484, 658)) < 3000:
    print("the cargo shows no sold-out mark")
    sys.exit(1)
if png.count(shot, (63, 163, 77), 12, (346, 608, 484, 658)) > 100:
    print("the sold-out cargo still shows its price button")
    sys.exit(1)
# Still the airdrop on top: no purchase sheet and no reward over it.
if png.count(shot, (228, 207, 159), 10, (52, 300, 488, 690)) < 20000:
    print("the airdrop popup is gone after the tap")
    sys.exit(1)
if any("econ_earn" in line or "success_iap" in line for line in open("soldout.log")):
    print("the sold-out run granted something (see soldout.log)")
    sys.exit(1)
PY
echo "the airdrop opens from the side column with each pack's goods, and a sold-out pack buys nothing"
