#!/bin/sh
# The tasks popup as a level-5 player past the tutorial meets it: the script
# closes the island's announcement, claims day 0 of the queued daily reward
# and closes the popups that follow, then walks the hero over the board as
# the core loop does. The harvest fills the daily harvest task (saved at 10
# of 20); a tap on the centre panel's Tasks button opens the popup, a tap on
# that task's Claim pays it and its reward popup is tapped away. The picture
# shows the daily set's chests (the second now open to claim) and its rows; a
# tap on the Weekly tab shows the weekly page's rows, and the dump keeps the
# claimed day, the 10 points the harvest task earned and its 50 gold.
#   tasks.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 5 --clock 2026-01-01T08:55:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB "$script" "$here" <<'PY' || fail "could not prepare the save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 5
sys.path.insert(0, sys.argv[3])
import offers
offers.settle(meta)
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop", "GoldenBush", "Equipment", "DailyLogin"]
# Both sets in their period (the daily one past its first chest); the
# loader adds every task of theirs not saved, fresh.
meta["taskSets"] = [{"TaskSet": {"expireTime": "2026-01-02T00:00:00Z"}, "UniqueId": {"id": "dv_daily_tasks"},
                     "TaskProgression": {"currentPoint": 15, "claimedRewards": [0]}},
                    {"TaskSet": {"expireTime": "2026-01-05T00:00:00Z"}, "UniqueId": {"id": "dv_weekly_tasks"},
                     "TaskProgression": {"currentPoint": 0, "claimedRewards": []}}]
meta["tasks"] = [{"Task": {"current": 10, "goal": 20}, "ConfigId": {"id": "dv_task_daily_harvest"},
                  "TaskSetTask": {"setId": "dv_daily_tasks"}, "HarvestMaterialTask": {}}]
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
events = json.load(open(sys.argv[2]))
events["events"].append({"frame": 1160, "type": "tap", "x": 385, "y": 92})
json.dump(events, open("weekly.json", "w"))
PY
cp -r start weekly

"$isles" --headless --seed 5 --clock 2026-01-01T09:00:00Z --input "$script" --frames 1150 --data-dir start \
  --screenshot tasks.png --dump tasks-dump.json > tasks.log 2>&1 || fail "the run failed (see $work/tasks.log)"
"$isles" --headless --seed 5 --clock 2026-01-01T09:00:00Z --input weekly.json --frames 1210 --data-dir weekly \
  --screenshot weekly.png > weekly.log 2>&1 || fail "the weekly run failed (see $work/weekly.log)"

python3 - tasks-dump.json tasks.png weekly.png "$here" <<'PY' || fail "the run's outcome (see $work)"
import json, sys
sys.path.insert(0, sys.argv[4])
import png
entities = json.load(open(sys.argv[1]))
days = [e["DailyReward"]["lastClaimedDayIndex"] for e in entities if "DailyReward" in e]
points = [e["TaskProgression"]["currentPoint"] for e in entities
          if e.get("UniqueId", {}).get("id") == "dv_daily_tasks" and "TaskProgression" in e]
plants = sum(n for e in entities if "Warehouse" in e for n in e["Warehouse"]["plants"].values())
if days != [0] or points != [25]:
    print("claimed days", days, "and daily set points", points, "wanted [0] and [25]")
    sys.exit(1)
if plants < 10:
    print("the walk put only", plants, "plants in the warehouse")
    sys.exit(1)

# The selected tab's brown, the chests' and rows' panels, the claim buttons'
# green; on the weekly page the brown moves to the right-hand tab and the
# weekly rows fill it.
checks = [(sys.argv[2], "daily tab", (181, 101, 29), 16, (50, 76, 260, 108), 4000),
          (sys.argv[2], "chests", (217, 192, 138), 14, (30, 176, 500, 232), 8000),
          (sys.argv[2], "task rows", (230, 211, 168), 14, (30, 340, 500, 560), 25000),
          (sys.argv[2], "claim buttons", (46, 160, 90), 40, (405, 240, 505, 340), 2500),
          (sys.argv[3], "weekly tab", (181, 101, 29), 16, (280, 76, 490, 108), 4000),
          (sys.argv[3], "weekly rows", (230, 211, 168), 14, (30, 240, 500, 500), 25000)]
for path, name, rgb, tolerance, box, least in checks:
    n = png.count(png.read(path), rgb, tolerance, box)
    if n < least:
        print("too little of the", name, "in", path, ":", n, "wanted at least", least)
        sys.exit(1)
PY
echo "the centre panel opens the tasks popup on the daily set's chests and rows, and its tabs switch to the weekly set"
