#!/bin/sh
# The plinko event as a level-8 player with balls meets it inside its dates:
# the side column's plinko button opens the event popup, play pays the entry
# ball, and the board comes up; a tap on the middle spawner drops a ball.
# Pictures mid-board and once it has scored; two runs of one seed, input and
# clock log the same ball and total and dump the same state.
#   plinko.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 5 --clock 2026-01-01T08:55:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB "$here" <<'PY' || fail "could not prepare the save"
import json, sqlite3, sys
sys.path.insert(0, sys.argv[2])
import offers
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 8
offers.settle(meta, "2026-01-01T09:00:00Z", chains=False)
balls = [e for e in meta["currencies"] if e["UniqueId"]["id"] == "plinko_ball"]
if not balls:
    sys.exit("no plinko ball currency in the save")
balls[0]["Currency"]["amount"] = 3.0
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  rm -rf "$name" && cp -r start "$name"
  "$isles" --headless --seed 5 --clock 2026-01-01T09:00:00Z --input "$script" --frames "$frames" --data-dir "$name" \
    --screenshot "$name.png" "$@" > "$name.log" 2>&1 || fail "the run $name failed (see $work/$name.log)"
}
run mid 1120
run scored 1700 --dump scored.json
run again 1700 --dump again.json
grep -q "Entering Entity .*PlinkoGameState" mid.log || fail "the board did not load (see $work/mid.log)"
grep -q "Plinko ball in sink" mid.log && fail "the ball had landed before the mid-board picture"
grep "Plinko ball in sink" scored.log > scored.balls || fail "no ball landed (see $work/scored.log)"
grep "Plinko ball in sink" again.log > again.balls || fail "no ball landed in the rerun (see $work/again.log)"
[ "$(wc -l < scored.balls)" -eq 1 ] || fail "one tap dropped more than one ball"
cmp -s scored.balls again.balls || fail "one seed twice gave different plinko totals: $(cat scored.balls) / $(cat again.balls)"
cmp -s scored.json again.json || fail "one seed twice dumped different states"
cmp -s scored.png again.png || fail "one seed twice drew different boards"

python3 - "$here" <<'PY' || fail "the pictures or the dump (see $work)"
import json, sys
sys.path.insert(0, sys.argv[1])
import png

def count(px, test, box):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(px(x, y)))

white = lambda c: min(c) > 235
undo = lambda c: c[2] > 200 and c[2] > c[0] + 100
board = (90, 150, 530, 760)
mid, scored = png.read("mid.png"), png.read("scored.png")
problems = []
if count(mid, white, board) < 40:
    problems.append("no ball on the board mid-way")
if count(scored, white, board) > 0:
    problems.append("a ball is still on the board once it has scored")
if count(mid, undo, (380, 890, 520, 945)) > 0:
    problems.append("the undo button shows before the ball has scored")
if count(scored, undo, (380, 890, 520, 945)) < 2000:
    problems.append("no undo button once the ball has scored")
balls = [e for e in json.load(open("scored.json")) if e.get("UniqueId", {}).get("id") == "plinko_ball"]
if not balls or balls[0]["Currency"]["amount"] != 2:
    problems.append("the entry did not take one of the three balls")
if problems:
    print("; ".join(problems))
    sys.exit(1)
PY
echo "plinko is entered from the side column, a ball drops through the board and scores, and one seed twice gives the same total"
