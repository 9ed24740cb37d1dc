#!/bin/sh
# The treasure mine as a level-5 player with ten tickets finds it on the
# default clock: the entry popup of the level entry shows the grand prize,
# Enter pays five tickets and opens the mine (the dungeon trail that was
# queued behind it is closed), floor 1 shows its chests, and a tap opens the
# top one. Pictures of floor 1 and of the opened chest; the dump holds the
# tickets paid and the chest taken; two runs repeat byte for byte.
#   treasure_mine.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# A player past the tutorial: it is turned off from the first start on.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 1 --frames 300 --data-dir start > new.log 2>&1 || fail "the new player's run failed (see $work/new.log)"
python3 - start/gameDB <<'PY' || fail "could not prepare the save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 5
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop", "Equipment", "Event"]
for entity in meta["currencies"]:
    if entity["UniqueId"]["id"] == "treasure_mine_ticket":
        entity["Currency"]["amount"] = 10.0
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY
# The level-5 player's first run makes the events.
"$isles" --headless --seed 1 --frames 32 --data-dir start > events.log 2>&1 || fail "the events run failed (see $work/events.log)"

run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  rm -rf "$name" && cp -r start "$name"
  "$isles" --headless --seed 1 --input "$script" --frames "$frames" --data-dir "$name" "$@" > "$name.log" 2>&1 ||
    fail "the run $name failed (see $work/$name.log)"
}
run floor 330 --screenshot floor.png
run chest 420 --screenshot chest.png --dump a.json
run again 420 --dump b.json
for picture in floor chest; do [ -s "$picture.png" ] || fail "no picture $picture"; done
cmp -s a.json b.json || fail "two runs from the same folder dumped different states"

python3 - a.json floor.png chest.png "$here" <<'PY' || fail "the mine (see $work/floor.png, $work/chest.png)"
import json, sys
sys.path.insert(0, sys.argv[4])
import png
entities = json.load(open(sys.argv[1]))
amounts = {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in entities if "Currency" in e and "UniqueId" in e}
mines = [e["TreasureMine"] for e in entities if "TreasureMine" in e]
problems = []
if amounts.get("treasure_mine_ticket") != 5.0: problems.append("tickets %r, wanted 5" % amounts.get("treasure_mine_ticket"))
if len(mines) != 1: problems.append("no run of the mine")
elif mines[0]["currentFloor"] != 1 or len(mines[0]["rewards"].get("1", [])) != 1:
    problems.append("floor %r, taken %r" % (mines[0]["currentFloor"], mines[0]["rewards"]))
floor, chest = png.read(sys.argv[2]), png.read(sys.argv[3])
def share(px, x0, x1, y0, y1, test):
    pixels = [px(x, y) for x in range(x0, x1, 2) for y in range(y0, y1, 2)]
    return sum(1 for p in pixels if test(p)) / len(pixels)
# A floor's chests are wooden with gold bands or, as the seed draws them,
# blue or purple with silver bands.
wood = lambda p: (150 < p[0] < 190 and 90 < p[1] < 125 and 40 < p[2] < 75) or \
    (p[2] > 180 and p[0] < 110 and 100 < p[1] < 160) or (p[0] > 120 and p[2] > 150 and p[1] < 90)
band = lambda p: (p[0] > 200 and 155 < p[1] < 185 and p[2] < 80) or (min(p) > 215)
cell = lambda p: p[0] > 240 and p[1] > 230 and 210 < p[2] < 230
# Four closed chests on floor 1, bodies and bands in the chest area.
if share(floor, 60, 440, 180, 460, wood) < 0.03: problems.append("no chests on floor 1")
if share(floor, 60, 440, 180, 460, band) < 0.01: problems.append("the chests have no bands")
# The opened chest shows its reward cell where the chest stood.
if share(chest, 60, 440, 60, 460, cell) < 0.01: problems.append("no reward revealed")
if problems:
    print("; ".join(problems))
    sys.exit(1)
PY
echo "PASS"
