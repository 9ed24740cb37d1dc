#!/bin/sh
# The fishing and fruit events as a level-8 player with tickets sees them:
# the home island shows both events' cards; a tap on the fishing card enters
# the fishing scene, whose panel's cast button pays a round (6 tickets, 2 a
# round) and starts it; mid-pull the line runs from the rod to the hook with
# the catch on it among the fish. A tap on the fruit card and its panel's
# button throw fruits, and a swipe cuts one. Pictures of each; the dumps
# hold the tickets paid, and two runs repeat byte for byte.
#   mini_games.sh ISLES_BINARY FISHING_SCRIPT FRUIT_SCRIPT WORK_DIR
set -eu
isles=$1
fishing=$2
fruit=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

clock=2026-06-01T12:00:00Z
# A player past the tutorial: it is turned off from the first start on.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 1 --clock $clock --frames 300 --data-dir start > new.log 2>&1 ||
  fail "the new player's run failed (see $work/new.log)"
python3 - start/gameDB "$here" <<'PY' || fail "could not prepare the level-8 save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 8
sys.path.insert(0, sys.argv[2])
import offers
offers.settle(meta)
for entity in meta["currencies"]:
    if entity["UniqueId"]["id"] == "fishing_ticket":
        entity["Currency"]["amount"] = 6.0
    if entity["UniqueId"]["id"] == "fruit_ninja_ticket":
        entity["Currency"]["amount"] = 4.0
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

run() { # name script frames [more arguments]
  name=$1
  script=$2
  frames=$3
  shift 3
  rm -rf "$name" && cp -r start "$name"
  "$isles" --headless --seed 1 --clock $clock --input "$script" --frames "$frames" --data-dir "$name" "$@" \
    > "$name.log" 2>&1 || fail "the run $name failed (see $work/$name.log)"
}
run home "$fishing" 155 --screenshot home.png
run ready "$fishing" 290 --screenshot ready.png
run pull "$fishing" 700 --screenshot pull.png --dump pull.json
run again "$fishing" 700 --dump again.json
run slice "$fruit" 395 --screenshot slice.png --dump slice.json
for picture in home ready pull slice; do [ -s "$picture.png" ] || fail "no picture $picture"; done
grep -q "Entered Entity .*FishingGameState" ready.log || fail "the fishing scene did not load (see $work/ready.log)"
grep -q "Entered Entity .*FruitNinjaGameState" slice.log || fail "the fruit scene did not load (see $work/slice.log)"
cmp -s pull.json again.json || fail "two runs from the same folder dumped different states"

python3 - "$here" pull.json slice.json home.png ready.png pull.png slice.png <<'PY' || fail "the outcome (see $work)"
import json, sys
sys.path.insert(0, sys.argv[1])
import png

def held(path, currency):
    for e in json.load(open(path)):
        if e.get("UniqueId", {}).get("id") == currency and "Currency" in e:
            return e["Currency"]["amount"]

got = (held(sys.argv[2], "fishing_ticket"), held(sys.argv[3], "fruit_ninja_ticket"))
if got != (4.0, 2.0):
    print("fishing and fruit tickets after a round each:", got, "wanted (4.0, 2.0)")
    sys.exit(1)

def count(path, rgb, box, tolerance=4):
    px = png.read(path)
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if all(abs(c - w) <= tolerance for c, w in zip(px(x, y), rgb)))

checks = [
    # The two event cards side by side under the centre panel's cells.
    ("home", sys.argv[4], (61, 143, 196), (250, 495, 440, 590), 8000),
    # The fishing panel's green cast button, under the sky over the water.
    ("ready", sys.argv[5], (46, 158, 91), (270, 140, 530, 215), 8000),
    ("ready", sys.argv[5], (164, 215, 250), (0, 230, 540, 400), 10000),
    # Mid-pull: the line down the middle, the trout in the water and on the
    # hook, the hook's steel.
    ("pull", sys.argv[6], (232, 232, 232), (262, 230, 278, 470), 200),
    ("pull", sys.argv[6], (120, 150, 110), (0, 230, 540, 960), 150),
    ("pull", sys.argv[6], (200, 205, 215), (250, 460, 290, 500), 10),
    # The cut fruit: its halves' orange flesh, and the blade's white trail.
    ("slice", sys.argv[7], (255, 190, 80), (0, 230, 540, 960), 40),
    ("slice", sys.argv[7], (235, 235, 235), (60, 540, 480, 620), 100, 20),
]
for name, path, rgb, box, least, *tolerance in checks:
    n = count(path, rgb, box, *tolerance)
    if n < least:
        print(f"{name}: {n} pixels of {rgb} in {box}, wanted at least {least}")
        sys.exit(1)
PY
echo "the fishing and fruit events entered from their cards, a round of each paid and played"
