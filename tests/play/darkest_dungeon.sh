#!/bin/sh
# The darkest dungeon as a player past the tutorial meets it: on the main
# island, inside the event and with torches held, the level entry shows the
# event's popup; its Enter takes the dungeon's fee and opens the first room
# (three doors, the panel with the torch percentage). The taps open the
# chest, put its reward away and at once take the middle door (the reward
# popup still fading must not catch that tap): the hero walks, the room
# darkens and room 2 stands with less torch. The pictures are read.
#   darkest_dungeon.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# The player has turned the tutorial off, from the first start on.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 5 --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB <<'PY' || fail "could not give the player torches"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
torches = [e for e in meta["currencies"] if e["UniqueId"]["id"] == "darkest_dungeon_torch"]
if not torches:
    sys.exit("no torch currency in the save")
torches[0]["Currency"]["amount"] = 3.0
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

run() { # name frames
  rm -rf "$1" && cp -r start "$1"
  "$isles" --headless --seed 3 --input "$script" --frames "$2" --data-dir "$1" --screenshot "$1.png" > "$1.log" 2>&1 ||
    fail "the run $1 failed (see $work/$1.log)"
  [ -s "$1.png" ] || fail "no picture of $1"
}
run entry 90
run room1 400
run dark 716
run room2 1000

python3 - "$here" <<'PY' || fail "the pictures (see the logs in $work)"
import sys
sys.path.insert(0, sys.argv[1])
import png

def near(c, want, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(c, want))

def doors(px):  # the planks of the three doors across the back wall
    return sum(1 for x in range(0, 540, 2) for y in range(150, 420, 2) if near(px(x, y), (0x7a, 0x52, 0x30), 12))

def torch_end(px):  # where the panel's orange torch bar ends
    xs = [x for x in range(120, 420) if (lambda c: c[0] > 230 and 120 < c[1] < 180 and c[2] < 80)(px(x, 138))]
    return max(xs) if xs else 0

entry, room1, dark, room2 = (png.read(n + ".png") for n in ("entry", "room1", "dark", "room2"))
# The event popup over the island: its green Enter button.
enter = sum(1 for x in range(170, 370, 2) for y in range(495, 545, 2) if near(entry(x, y), (60, 170, 80), 40))
if enter < 1500:
    sys.exit("no event popup with its Enter button: %d" % enter)
if doors(room1) < 800 or torch_end(room1) < 360:
    sys.exit("room 1: doors %d, torch bar to x %d" % (doors(room1), torch_end(room1)))
# In the dark the doors and the floor fade out.
floor = dark(270, 520)
if doors(dark) > 100 or max(floor) > 40:
    sys.exit("no darkness while the rooms change: doors %d, floor %s" % (doors(dark), floor))
if doors(room2) < 800 or not 320 < torch_end(room2) < 355:
    sys.exit("room 2: doors %d, torch bar to x %d" % (doors(room2), torch_end(room2)))
PY
echo "the darkest dungeon entered from the island's event popup and a door taken to room 2"
