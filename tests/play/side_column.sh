#!/bin/sh
# The side column as a level-5 player with the daily login and one finished
# task meets it: the scripted taps claim the daily reward, close the dungeon
# trail's announcement and the reward, and the picture shows the column with
# the daily reward's button and the tasks' button with
# its badge. A second run taps the tasks' button, and a popup dims the island.
#   side_column.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

"$isles" --headless --seed 5 --clock 2026-01-01T08:55:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB "$script" "$here" <<'PY' || fail "could not prepare the save"
import json, sqlite3, sys
sys.path.insert(0, sys.argv[3])
import offers
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 5
offers.settle(meta)
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop", "GoldenBush", "Equipment", "DailyLogin"]
meta["taskSets"] = [{"TaskSet": {}, "UniqueId": {"id": "dv_daily_tasks"},
                     "TaskProgression": {"currentPoint": 0, "claimedRewards": []}}]
meta["tasks"] = [{"Task": {"current": 10, "goal": 10}, "ConfigId": {"id": "dv_task_daily_harvest"},
                  "TaskSetTask": {"setId": "dv_daily_tasks"}}]
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
events = json.load(open(sys.argv[2]))
events["events"].append({"frame": 640, "type": "tap", "x": 38, "y": 361})
json.dump(events, open("tap_tasks.json", "w"))
PY
cp -r start tapped

"$isles" --headless --seed 5 --clock 2026-01-01T09:00:00Z --input "$script" --frames 640 --data-dir start \
  --screenshot column.png > column.log 2>&1 || fail "the run failed (see $work/column.log)"
"$isles" --headless --seed 5 --clock 2026-01-01T09:00:00Z --input tap_tasks.json --frames 720 --data-dir tapped \
  --screenshot tapped.png > tapped.log 2>&1 || fail "the tapping run failed (see $work/tapped.log)"

python3 - column.png tapped.png "$here" <<'PY' || fail "the pictures (see $work)"
import sys
sys.path.insert(0, sys.argv[3])
import png

column = png.read(sys.argv[1])
daily, tasks = (0, 268, 76, 330), (0, 330, 76, 392)
checks = [("tasks clipboard", (243, 230, 196), 12, tasks, 300),
          ("tasks badge", (229, 57, 53), 20, (44, 328, 70, 346), 80),
          ("daily label", (255, 210, 63), 40, daily, 60)]
for name, rgb, tolerance, box, least in checks:
    n = png.count(column, rgb, tolerance, box)
    if n < least:
        print("too little of the", name, "in the picture:", n, "wanted at least", least)
        sys.exit(1)

tapped = png.read(sys.argv[2])
# The tasks popup's cream sheet covers the island where the board was.
if png.count(tapped, (243, 232, 200), 16, (100, 560, 440, 620)) < 15000:
    print("the tasks button opened nothing over the island")
    sys.exit(1)
# Its daily tab, so that no other popup (the storage beside it) passes for it.
if png.count(tapped, (181, 101, 29), 12, (50, 76, 260, 108)) < 4000:
    print("the tasks button opened some other popup")
    sys.exit(1)
PY
echo "the side column shows the daily reward and the tasks, and the tasks button opens its popup"
