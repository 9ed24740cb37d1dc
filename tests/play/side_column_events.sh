#!/bin/sh
# The side column as a level-8 player past the tutorial meets it inside a
# rotation: the scripted taps close the egg hunt's news, the drone, the
# dungeon trail and the week's chain offer, and the picture shows the column
# at the left, in two columns, with the dungeon (its free ticket lit), the dungeon trail,
# the darkest dungeon and the other events with their times left, the island
# fund and the chain offer with their badges. Three more runs each tap one
# button (the chain offer, the island fund, the dungeon) and its popup dims
# the island.
#   side_column_events.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 5 --clock 2026-01-01T08:55:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB "$script" "$here" <<'PY' || fail "could not prepare the save"
import json, sqlite3, sys
sys.path.insert(0, sys.argv[3])
import offers
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 8
if not meta["dungeonProgression"]["DungeonTicket"]["hasFree"]:
    sys.exit("no free dungeon ticket in the save")
offers.settle(meta, "2026-01-01T09:00:00Z", chains=False)
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
events = json.load(open(sys.argv[2]))
for name, x, y in (("chain", 38, 547), ("fund", 38, 423), ("dungeon", 38, 361)):
    tapped = dict(events, events=events["events"] + [{"frame": 470, "type": "tap", "x": x, "y": y}])
    json.dump(tapped, open(name + ".json", "w"))
PY

run() { # name script frames
  rm -rf "$1" && cp -r start "$1"
  "$isles" --headless --seed 5 --clock 2026-01-01T09:00:00Z --input "$2" --frames "$3" --data-dir "$1" \
    --screenshot "$1.png" > "$1.log" 2>&1 || fail "the run $1 failed (see $work/$1.log)"
}
run column "$script" 460
for name in chain fund dungeon; do run "$name" "$name.json" 540; done

python3 - "$here" <<'PY' || fail "the pictures (see $work)"
import sys
sys.path.insert(0, sys.argv[1])
import png

def count(px, test, box):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(px(x, y)))

near = lambda want, tolerance: lambda c: all(abs(a - b) <= tolerance for a, b in zip(c, want))
badge = near((229, 57, 53), 30)
label = near((255, 210, 63), 40)
timer = near((255, 243, 176), 30)
column = png.read("column.png")
# First column: dungeon, island fund, chain; second column: the trail and the darkest dungeon.
cells = {"dungeon": (0, 330, 76, 392), "island fund": (0, 392, 76, 454), "chain": (0, 516, 76, 578),
         "trail": (80, 330, 156, 392), "darkest dungeon": (80, 392, 156, 454)}
problems = []
# A button with a timer shows the time under its icon in place of its name.
for name in ("dungeon", "island fund", "chain"):
    if count(column, label, cells[name]) < 40:
        problems.append("no label on the %s button" % name)
for name in ("dungeon", "island fund", "chain", "trail"):
    x0, y0, x1, y1 = cells[name]
    if count(column, badge, (x0 + 44, y0 - 2, x0 + 70, y0 + 16)) < 60:
        problems.append("no badge on the %s button" % name)
for name in ("trail", "darkest dungeon"):
    x0, y0, x1, y1 = cells[name]
    if count(column, timer, (x0, y1 - 20, x1, y1)) < 20:
        problems.append("no time left on the %s button" % name)

# A popup dims the island's grass right of the column.
grass = lambda c: c[1] > c[0] + 30 and c[1] > c[2] + 30 and c[1] > 150
bright = count(column, grass, (480, 560, 540, 680))
if bright < 3000:
    problems.append("no bright grass beside the column: %d" % bright)
for name in ("chain", "fund", "dungeon"):
    shot = png.read(name + ".png")
    if count(shot, grass, (480, 560, 540, 680)) > bright // 10:
        problems.append("the %s tap opened nothing over the island" % name)
# The dungeon's start popup, with its purple power-up prices.
if count(png.read("dungeon.png"), near((91, 63, 160), 16), (366, 398, 462, 600)) < 3000:
    problems.append("the dungeon button opened no start popup")
if problems:
    print("; ".join(problems))
    sys.exit(1)
PY
echo "the level-8 column shows the events, the dungeon, the fund and the chain with badges and times, and three of its buttons open their popups"
