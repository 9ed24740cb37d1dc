#!/bin/sh
# The road board as a player with five dice plays it: the level-entry popup
# of the running event enters the board, a tap on the die rolls, the hero
# hops and the tile's reward joins the run's strip. The picture shows the
# board and the strip's cell; the stored board holds the spent die, the
# gathered reward and its tiles; two runs of one seed store the same tiles,
# and another seed other ones.
#   road_board.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# A player past the tutorial: it is turned off from the first start on.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 11 --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 "$here/give_dice.py" start/gameDB 5 || fail "could not give the player dice"

run() { # name seed [more arguments]
  name=$1
  seed=$2
  shift 2
  rm -rf "$name" && cp -r start "$name"
  "$isles" --headless --seed "$seed" --input "$script" --frames 700 --data-dir "$name" "$@" > "$name.log" 2>&1 ||
    fail "the run $name failed (see $work/$name.log)"
}
run rolled 3 --screenshot rolled.png
run again 3
run other 4
[ -s rolled.png ] || fail "no picture"

python3 - rolled/gameDB again/gameDB other/gameDB rolled.png "$here" <<'PY' || fail "the road board's outcome (see $work/rolled.log)"
import json, sqlite3, sys
sys.path.insert(0, sys.argv[5])
import png

def stored(path):
    db = sqlite3.connect(path)
    board = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'road_board_data'").fetchone()[0])
    meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
    dice = [e["Currency"]["amount"] for e in meta["currencies"] if e["UniqueId"]["id"] == "road_board_dice"]
    return board, dice

rolled, dice = stored(sys.argv[1])
again, _ = stored(sys.argv[2])
other, _ = stored(sys.argv[3])
seeds = lambda record: [t["RoadBoardTile"]["rewardSeed"] for t in record["tiles"]]
if len(rolled["tiles"]) != 16:
    sys.exit("the board has %d tiles, not 16" % len(rolled["tiles"]))
if dice != [4.0]:
    sys.exit("dice left: %s, wanted one spent of five" % dice)
if len(rolled["board"]["RoadBoard"]["currentRunRewards"]) != 1:
    sys.exit("the run holds %s" % rolled["board"]["RoadBoard"]["currentRunRewards"])
hero = rolled["hero"]["RoadBoardHero"]["currentTileIndex"]
if not 1 <= hero <= 6:
    sys.exit("the hero stands on tile %d after one roll" % hero)
if seeds(rolled) != seeds(again):
    sys.exit("one seed stored different tiles")
if seeds(rolled) == seeds(other):
    sys.exit("two seeds stored the same tiles")

px = png.read(sys.argv[4])
def count(box, rgb, tolerance):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if all(abs(c - w) <= tolerance for c, w in zip(px(x, y), rgb)))
# The strip's cream cell under the currency bar, and the board's green island.
if count((10, 95, 530, 205), (255, 244, 214), 12) < 2000:
    sys.exit("no reward cell in the strip")
if count((0, 220, 540, 640), (64, 152, 33), 20) < 20000:
    sys.exit("no board on screen")
PY
echo "the road board entered from the level's popup, a die rolled and its reward in the strip"
