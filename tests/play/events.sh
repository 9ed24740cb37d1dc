#!/bin/sh
# The home island's events as a level-6 player sees them: the center panel
# shows the harvest festival's cell (its name and time left) and the egg
# hunt's cell, and eggs lie on the board (the taps first close the daily reward, the drone's
# offer and the dungeon trail, then fold the side column); a tap on the festival's cell opens its
# teaser, whose Enter loads the festival's island; there the level bar shows under the orders and its Info
# opens the event's information; later in January the diamond mine's cell loads its island, with its panel.
# With the column open, a tap on the wheel's button opens the wheel; no run draws a stand-in for a missing picture.
#   events.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# A player past the tutorial: it is turned off from the first start on.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 1 --frames 300 --data-dir start > new.log 2>&1 || fail "the new player's run failed (see $work/new.log)"
edit() { # folder python-code-on-meta
python3 - "$1/gameDB" "$2" "$here" <<'PY' || fail "could not prepare the save"
import json, sqlite3, sys
sys.path.insert(0, sys.argv[3])
import offers
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
exec(sys.argv[2])
offers.settle(meta)
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY
}
level6='meta["playerLevel"] = 6
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop", "GoldenBush", "Equipment", "Pet",
    "Totem", "SeaCrate", "SodaEvent", "DailyLogin", "Dungeon", "Event", "WheelOfFortune"]'
edit start "$level6"
# The level-6 player's first run makes the events.
"$isles" --headless --seed 1 --frames 30 --data-dir start > events.log 2>&1 || fail "the events run failed (see $work/events.log)"

run() { # name frames input
  rm -rf "$1" && cp -r start "$1"
  "$isles" --headless --seed 1 --input "$3" --frames "$2" --data-dir "$1" --screenshot "$1.png" > "$1.log" 2>&1 ||
    fail "the $1 run failed (see $work/$1.log)"
  [ -s "$1.png" ] || fail "no picture of $1"
}
# The home picture folds the side column with its arrow, so the board's left edge shows its eggs.
python3 -c 'import json, sys
events = json.load(open(sys.argv[1]))
events["events"] = [e for e in events["events"] if e["frame"] <= 240] + [{"frame": 270, "type": "tap", "x": 14, "y": 252}]
json.dump(events, open("home.json", "w"))' "$script" || fail "could not write the home taps"
run home 300 home.json
run festival 540 "$script"
# The side column left open, and a tap on the wheel's button opens the wheel.
python3 -c 'import json, sys
events = json.load(open(sys.argv[1]))
events["events"] = [e for e in events["events"] if e["frame"] <= 240] + [{"frame": 270, "type": "tap", "x": 38, "y": 478}]
json.dump(events, open("wheel.json", "w"))' "$script" || fail "could not write the wheel taps"
run wheel 400 wheel.json
# Every picture the home island, the festival's cell and the wheel name is there.
for name in home wheel; do
  if grep -E "drawing a placeholder|^E .*([Ss]prite|[Aa]tlas)" "$name.log"; then
    fail "a picture is missing in the $name run (see $work/$name.log)"
  fi
done
grep -q "Entered Entity .*InGameEventWorld" festival.log || fail "the festival's island did not load (see $work/festival.log)"
# On the festival's island a tap on the level bar's Info opens the event's information.
python3 -c 'import json, sys
events = json.load(open(sys.argv[1]))
events["events"].append({"frame": 560, "type": "tap", "x": 478, "y": 286})
json.dump(events, open("info.json", "w"))' "$script" || fail "could not write the info taps"
run info 640 info.json

python3 - "$here" home.png festival.png info.png wheel.png <<'PY' || fail "the pictures (see $work/home.png, $work/festival.png, $work/info.png, $work/wheel.png)"
import sys
sys.path.insert(0, sys.argv[1])
import png
home, festival, info, wheel = png.read(sys.argv[2]), png.read(sys.argv[3]), png.read(sys.argv[4]), png.read(sys.argv[5])
def share(px, x0, x1, y0, y1, test):
    pixels = [px(x, y) for x in range(x0, x1, 2) for y in range(y0, y1, 2)]
    return sum(1 for p in pixels if test(p)) / len(pixels)
red = lambda p: p[0] > 180 and p[1] < 140
tan = lambda p: p[0] > 230 and 185 < p[1] < 220 and 120 < p[2] < 170
light = lambda p: min(p) > 200
egg = lambda p: p[0] > 240 and 225 < p[1] < 245 and 195 < p[2] < 225
problems = []
if share(home, 446, 526, 314, 396, red) < 0.2: problems.append("no festival cell in the center panel")
if share(home, 446, 526, 350, 394, light) < 0.05: problems.append("the festival cell has no name or time")
if share(home, 350, 432, 314, 396, tan) < 0.4: problems.append("no egg cell in the center panel")
if share(home, 0, 340, 400, 800, egg) < 0.001: problems.append("no eggs on the board")
orange = lambda p: p[0] > 230 and 110 < p[1] < 190 and p[2] < 90
if share(home, 350, 432, 406, 470, orange) < 0.03: problems.append("no butterfly cell in the center panel")
# The festival's own picture, a tent under a blue sky, not a stand-in.
if png.count(home, (120, 190, 235), 12, (466, 312, 506, 352)) < 300: problems.append("the festival cell has no tent")
# The wheel's slices show their coins, gems and blueprint.
for what, rgb, tolerance, box in (("coin", (244, 190, 40), 40, (240, 290, 300, 340)),
                                  ("gem", (70, 210, 240), 30, (140, 350, 190, 395)),
                                  ("blueprint", (40, 100, 200), 60, (250, 530, 290, 570))):
    if png.count(wheel, rgb, tolerance, box) < 200: problems.append("the wheel shows no " + what)
if share(festival, 446, 526, 314, 396, red) > 0.05: problems.append("the festival's island still shows the home cells")
if share(festival, 446, 526, 410, 458, red) < 0.3: problems.append("the festival's island has no leave button")
# The level bar under the orders: the event's name and level in white over the dark bar, the level's
# reward on its light card, and the blue Info.
dark = lambda p: p[0] < 40 and p[1] < 60 and p[2] < 70
blue = lambda p: p[2] > 180 and p[0] < 90 and 100 < p[1] < 150
card = lambda p: p[0] > 240 and 235 < p[1] < 250 and 210 < p[2] < 230
cream = lambda p: 235 < p[0] < 250 and 222 < p[1] < 240 and 190 < p[2] < 210
if share(festival, 110, 330, 290, 312, dark) < 0.5: problems.append("the festival's island has no level bar")
if share(festival, 100, 330, 256, 284, light) < 0.02: problems.append("the level bar has no name or level")
if share(festival, 370, 436, 260, 314, card) < 0.3: problems.append("the level bar shows no reward")
if share(festival, 440, 520, 262, 310, blue) < 0.5: problems.append("the level bar has no Info button")
if share(info, 60, 480, 600, 780, cream) < 0.8: problems.append("the level bar's Info opened no event information")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY

# The diamond mine comes round in the second week: a level-6 player who plays then finds its cell under
# the festival's, and its teaser's Enter takes the player (one entry counted) to the mine's island, which
# shows its goals and, beside them, its own panel with the diamond.
mine=2026-01-09T12:00:00Z
mkdir -p mine_start && echo '{"tutorial_disabled": 1}' > mine_start/prefs.json
"$isles" --headless --seed 1 --clock $mine --frames 300 --data-dir mine_start > mine_new.log 2>&1 ||
  fail "the mine's new player's run failed (see $work/mine_new.log)"
edit mine_start "$level6"
"$isles" --headless --seed 1 --clock $mine --frames 30 --data-dir mine_start > mine_events.log 2>&1 ||
  fail "the mine's events run failed (see $work/mine_events.log)"
python3 -c 'import json, sys
events = json.load(open(sys.argv[1]))
events["events"] = [e for e in events["events"] if e["frame"] <= 240] + [
    {"frame": 280, "type": "tap", "x": 485, "y": 440}, {"frame": 330, "type": "tap", "x": 270, "y": 729}]
json.dump(events, open("mine.json", "w"))' "$script" || fail "could not write the mine taps"
rm -rf mine && cp -r mine_start mine
"$isles" --headless --seed 1 --clock $mine --input mine.json --frames 540 --data-dir mine --screenshot mine.png \
  --dump mine_dump.json > mine.log 2>&1 || fail "the mine run failed (see $work/mine.log)"
grep -q "Entered Entity .*InGameEventWorld" mine.log || fail "the diamond mine's island did not load (see $work/mine.log)"
python3 - "$here" mine.png mine_dump.json <<'PY' || fail "the diamond mine (see $work/mine.png)"
import json, sys
sys.path.insert(0, sys.argv[1])
import png
mine = png.read(sys.argv[2])
event = [e for e in json.load(open(sys.argv[3])) if e.get("UniqueId", {}).get("id") == "dv_diamond_mine_event"]
problems = []
if not event or not event[0]["InGameEventMetrics"]["data"]["enteredOnce"]: problems.append("the mine was not entered")
def share(x0, x1, y0, y1, test):
    pixels = [mine(x, y) for x in range(x0, x1, 2) for y in range(y0, y1, 2)]
    return sum(1 for p in pixels if test(p)) / len(pixels)
gem = lambda p: p[0] < 140 and p[1] > 170 and p[2] > 200
if share(456, 480, 288, 306, gem) < 0.25: problems.append("the mine's panel shows no diamond")
if share(140, 400, 256, 346, lambda p: p[2] < 100 and p[0] < 60) < 0.5: problems.append("the mine's goals do not show")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
echo "the festival, egg and butterfly cells show on the home island with their pictures, the wheel opens with its own, the festival's cell loads its island, whose level bar's Info opens the event's information, and the diamond mine's cell loads its island with its panel"
