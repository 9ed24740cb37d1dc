#!/bin/sh
# The world map as a level-8 player reaches it, the tutorial on: the player
# played the swipe and saw the map's introduction once, and the checked-in
# player (map_player.json) has area 1 open beside the home area, 150 camp
# points and a map visited an hour ago. The scripted taps close the delivery
# drone's offer that opens on arrival, tap the bottom bar's Islands button and
# Leave in the leave popup; on the map they unlock area 2 where the camp
# tutorial's hand points, close the camp popup that follows and open and claim
# the camp's rewards. Pictures of the map, of the camp popup and of the cleared
# area; the dump holds the camp's next index and the points left, and the
# camp's gold once claimed.
#   map.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# The tutorial on, as a new player has it: the first run plays the swipe,
# takes the Islands button and Leave, and taps Next on the map's introduction
# (map_first_visit.json), so the record holds what that player has done.
"$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --input "$here/map_first_visit.json" --frames 800 \
  --data-dir start > start.log 2>&1 || fail "the first run failed (see $work/start.log)"
python3 - start/gameDB <<'PY' || fail "the first run did not end the swipe and the map's introduction"
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT Data FROM DatabaseItem WHERE Key = 'tutorial'").fetchone()
done = json.loads(row[0])["data"]["completedFlows"] if row else []
if done != ["swipe", "islands"]:
    sys.exit("the flows done: %s" % done)
PY
python3 - start/gameDB "$here/map_player.json" "$here" <<'PY' || fail "could not lay the map player over the save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
player = json.load(open(sys.argv[2]))
row = db.execute("SELECT Data, Date FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()
meta = json.loads(row[0])
meta.update(player["meta_data"])
sys.path.insert(0, sys.argv[3])
import offers
offers.settle(meta)
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.execute("INSERT OR REPLACE INTO DatabaseItem (Key, Data, Date, Version) VALUES ('map_data', ?, ?, 1)",
           (json.dumps(player["map_data"]), row[1]))
db.commit()
PY

run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  rm -rf "$name" && cp -r start "$name"
  "$isles" --headless --seed 3 --clock 2026-06-01T12:05:00Z --input "$script" --frames "$frames" \
    --data-dir "$name" "$@" > "$name.log" 2>&1 || fail "the run $name failed (see $work/$name.log)"
}
run map 410 --screenshot map.png
run unlocked 530 --screenshot unlocked.png --dump unlocked.json
run cleared 850 --screenshot cleared.png --dump cleared.json
for picture in map unlocked cleared; do [ -s "$picture.png" ] || fail "no picture $picture"; done

python3 - unlocked.json map.png unlocked.png cleared.png "$here" cleared.json <<'PY' || fail "the map's outcome (see $work)"
import json, sys
sys.path.insert(0, sys.argv[5])
import png
camp = [e["MapProgression"] for e in json.load(open(sys.argv[1])) if "MapProgression" in e]
if camp != [{"currentIndex": 2, "progression": 50.0}]:
    print("the camp after the unlock:", camp, "wanted index 2 with 50 points left")
    sys.exit(1)
gold = [e["Currency"]["amount"] for e in json.load(open(sys.argv[6]))
        if "Currency" in e and e.get("UniqueId", {}).get("id") == "gold"]
if gold != [300.0]:
    print("gold after the camp's rewards:", gold, "wanted the 100 held and the camp's 200")
    sys.exit(1)

def count(px, box, rgb, tolerance):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if all(abs(c - w) <= tolerance for c, w in zip(px(x, y), rgb)))

WHITE, CREAM = (233, 240, 248), (245, 232, 200)
AREAS = {2: (180, 420, 360, 540), 3: (60, 255, 240, 370)}
before, popup, after = (png.read(p) for p in sys.argv[2:5])
faults = []
for area, box in AREAS.items():
    if count(before, box, WHITE, 8) < 1500:
        faults.append(f"no clouds over area {area}")
# Area 2's unlock button, the Build widgets of the bazaar and of the well, the
# lock of the premium land and the sea chest's wood (the chest floats up
# wherever the map's generator puts it).
for what, box, rgb in [("unlock button", (215, 460, 325, 500), (92, 184, 92)),
                       ("bazaar's Build widget", (30, 770, 95, 790), (92, 184, 92)),
                       ("well's Build widget", (25, 660, 90, 680), (92, 184, 92)),
                       ("premium land", (200, 650, 260, 700), (54, 54, 60)),
                       ("sea chest", (0, 80, 540, 880), (150, 95, 50))]:
    if count(before, box, rgb, 6) < 40:
        faults.append(f"no {what}")
if count(popup, (0, 0, 540, 960), CREAM, 16) < 20000:
    faults.append("no camp popup after the unlock")
if count(after, AREAS[2], WHITE, 8) > 200:
    faults.append("area 2 still clouded after the unlock")
if count(after, AREAS[3], WHITE, 8) < 1500:
    faults.append("area 3 lost its clouds")
if faults:
    print("; ".join(faults))
    sys.exit(1)
PY
# The tutorial as the player meets it there: entering the map with points
# enough starts the camp flow, whose hand stands on area 2's Unlock, and the
# unlock ends it.
python3 - "$here" map.png unlocked/gameDB <<'PY' || fail "the camp tutorial on the map (see $work)"
import json, sqlite3, sys
sys.path.insert(0, sys.argv[1])
import png
hand = png.count(png.read(sys.argv[2]), (255, 220, 185), 0, (200, 380, 340, 500))
row = sqlite3.connect(sys.argv[3]).execute("SELECT Data FROM DatabaseItem WHERE Key = 'tutorial'").fetchone()
done = json.loads(row[0])["data"]["completedFlows"] if row else []
if hand < 40 or "camp_upgrade" not in done:
    print("hand pixels over the Unlock:", hand, "flows done:", done)
    sys.exit(1)
PY
echo "the map reached from the island, area 2 unlocked and its clouds gone"
