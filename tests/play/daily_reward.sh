#!/bin/sh
# The daily login reward as a level-5 player meets it: the folder has the
# "DailyLogin" feature unlocked, so entering the home island queues the daily
# reward popup behind the egg hunt's announcement. The scripted taps close
# the announcement and claim day 1 (index 0). The picture shows the week with
# the first day claimed and the five chests; the dump holds the claimed day
# and its 50 gold.
#   daily_reward.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# A player past the tutorial: it is turned off from the first start on.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 5 --clock 2026-01-01T08:55:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB <<'PY' || fail "could not prepare the level-5 save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 5
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop", "GoldenBush", "Equipment", "DailyLogin"]
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

"$isles" --headless --seed 5 --clock 2026-01-01T09:00:00Z --input "$script" --frames 330 --data-dir start \
  --screenshot daily.png --dump daily.json > daily.log 2>&1 || fail "the run failed (see $work/daily.log)"
[ -s daily.png ] || fail "no picture of the daily reward popup"

python3 - daily.json daily.png daily.log "$here" <<'PY' || fail "the run's outcome (see $work/daily.log)"
import json, sys
sys.path.insert(0, sys.argv[4])
import png
entities = json.load(open(sys.argv[1]))
daily = [e["DailyReward"] for e in entities if "DailyReward" in e]
amounts = {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in entities if "Currency" in e and "UniqueId" in e}
got = ([(d["dayIndex"], d["lastClaimedDayIndex"], d["lastClaimedChestIndex"]) for d in daily], amounts.get("gold"))
want = ([(0, 0, 0)], 150.0)
if got != want:
    print("daily reward (day, claimed day, chests), gold:", got, "wanted", want)
    sys.exit(1)
if 'Send Event => daily_reward {"reward_id":0}' not in open(sys.argv[3]).read():
    print("no daily_reward event for day 0")
    sys.exit(1)

# The popup's cream card, the claimed day's green over the first cell, the
# seventh day's gold and the chests' brown lids.
checks = [("card", (243, 231, 200), 10, (40, 140, 500, 820), 40000),
          ("claimed first day", (136, 170, 125), 10, (45, 225, 145, 345), 3000),
          ("seventh day", (214, 190, 121), 10, (280, 365, 380, 485), 3000),
          ("chest lids", (119, 78, 37), 10, (50, 625, 490, 665), 2000)]
for name, rgb, tolerance, box, least in checks:
    n = png.count(png.read(sys.argv[2]), rgb, tolerance, box)
    if n < least:
        print("too little of the", name, "in the picture:", n, "wanted at least", least)
        sys.exit(1)
PY
echo "the daily reward popup opened on the home island and its first day was claimed"
