#!/bin/sh
# The map as a new player meets it, from a fresh data folder with the
# tutorial on: the hero is walked over the board, the bottom bar's Islands
# button and Leave in the leave popup open the map, the map's welcome line is
# tapped on and its Home button leads back; a second visit does the same.
# Back home, the picture holds none of the map (its cloud white, the camp's
# tent) and the scene holds as many objects after the second visit as after
# the first: the map's view went back and was taken again, not made anew.
# The last tap opens the Tasks popup, which says at level 1 when tasks open.
# Two runs of the same input give the same dump and object count.
#   map_visits.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"
run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  "$isles" --headless --seed 1 --clock 2026-12-30T12:00:00Z --input "$script" --frames "$frames" \
    --data-dir "$name" --screenshot "$name.png" "$@" > "$name.log" 2>&1 || fail "the run $name failed (see $work/$name.log)"
}
run once 950
run map 1300
run twice 1600 --dump twice.json
run again 1600 --dump again.json
run tasks 1710

objects() { sed -n 's/.*Scene objects at the last frame: //p' "$1.log" | grep . || fail "no object count in $1.log"; }
[ "$(grep -c 'MapGameState, OnEnteringGameState' twice.log)" = 2 ] || fail "the map was not entered twice (see $work/twice.log)"
[ "$(objects once)" = "$(objects twice)" ] ||
  fail "the scene held $(objects once) objects after the first visit, $(objects twice) after the second: the map's were made anew"
cmp -s twice.json again.json || fail "two runs of the same input dumped different states"
[ "$(objects twice)" = "$(objects again)" ] || fail "two runs of the same input counted different objects"

python3 - once.png map.png twice.png tasks.png "$here" <<'PY' || fail "the pictures (see $work)"
import sys
sys.path.insert(0, sys.argv[5])
import png

def count(px, rgb, tolerance, box=(0, 0, 540, 960)):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if all(abs(c - w) <= tolerance for c, w in zip(px(x, y), rgb)))

CLOUD, TENT_ORANGE, TENT_BLUE = (233, 240, 248), (236, 150, 60), (90, 150, 210)
once, shown, twice, tasks = (png.read(p) for p in sys.argv[1:5])
faults = []
# The daily page's line under its header, where a level-2 player has the trophies.
if count(tasks, (90, 70, 48), 24, (120, 160, 420, 200)) < 40:
    faults.append("no line on the Tasks popup's daily page at level 1")
# The map itself shows both, so the counts below can see them.
if count(shown, CLOUD, 8) < 5000 or count(shown, TENT_ORANGE, 4) < 40:
    faults.append("the map picture lacks its clouds or its camp")
for name, picture in (("first", once), ("second", twice)):
    if count(picture, CLOUD, 8) > 1000:
        faults.append(f"map clouds over the home island after the {name} visit")
    if count(picture, TENT_ORANGE, 4) + count(picture, TENT_BLUE, 4) > 20:
        faults.append(f"the map's camp over the home island after the {name} visit")
if faults:
    print("; ".join(faults))
    sys.exit(1)
PY
echo "the map opened and left twice from a fresh folder, the home island clear and no objects made anew"
