#!/bin/sh
# A new player's tutorial against the popups and screens that come over it,
# from fresh folders with the tutorial on, driven by taps:
# - mid-swipe, the Islands button opens "Leave the island?" with no swipe hand
#   on it; the map shows no hand either (its own islands intro instead); back
#   home the swipe resumes from its checkpoint and three harvests end it;
# - a restart mid-swipe hours later opens "Welcome back" with no hand over
#   it; closed, the swipe's hand is back;
# - the order that levels the player up also starts the upgrade flow: the
#   level-up popup is neither darkened nor under a hand, its Continue closes
#   it on the first tap, and the flow's hand on Upgrades follows.
#   tutorial_popups.sh ISLES_BINARY WORK_DIR
set -eu
isles=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
run() { # name seed clock frames [more arguments]
  name=$1 seed=$2 clock=$3 frames=$4
  shift 4
  "$isles" --headless --seed "$seed" --clock "$clock" --frames "$frames" --data-dir "$name" "$@" > "$name.log" 2>&1 ||
    fail "the run $name failed (see $work/$name.log)"
}
# The swipe gesture that harvests the home island's first piles, from frame $1 on.
swipe() {
  python3 -c '
import json, sys
start = int(sys.argv[1])
path = [(0, "down", 270, 600), (1, "move", 370, 600), (30, "move", 270, 500), (70, "move", 170, 600),
        (130, "move", 270, 700), (170, "move", 370, 600), (200, "move", 270, 500), (230, "move", 170, 640),
        (260, "up", 170, 640)]
print(",".join(json.dumps({"frame": start + f, "type": t, "x": x, "y": y}) for f, t, x, y in path))' "$1"
}
taps() { # frame:x:y ...
  python3 -c '
import json, sys
print(",".join(json.dumps({"frame": int(f), "type": "tap", "x": int(x), "y": int(y)})
               for f, x, y in (a.split(":") for a in sys.argv[1:])))' "$@"
}

# Islands, then Leave, then the islands intro's Next, then the map's Home.
leave=$(taps 120:480:907)
to_map=$(taps 120:480:907 160:170:550)
round_trip=$(taps 120:480:907 160:170:550 300:270:510 340:85:919)
echo "{\"events\": [$leave]}" > leave.json
echo "{\"events\": [$to_map]}" > map.json
echo "{\"events\": [$round_trip]}" > home.json
echo "{\"events\": [$round_trip, $(swipe 620)]}" > swiped.json
for name in leave map home swiped; do
  frames=$(case $name in leave) echo 180 ;; map) echo 400 ;; home) echo 600 ;; swiped) echo 1000 ;; esac)
  run "$name" 1 2026-12-30T12:00:00Z "$frames" --input "$name.json" --screenshot "$name.png"
done

# A restart three hours into the swipe: the pet's gain greets the player.
run restart 11 2026-06-01T12:00:00Z 100
cp -r restart welcome && cp -r restart closed
run welcome 11 2026-06-01T15:00:00Z 150 --screenshot welcome.png
echo "{\"events\": [$(taps 160:453:336)]}" > closed.json
run closed 11 2026-06-01T15:00:00Z 240 --input closed.json --screenshot closed.png

# The swipe played, then one xp short of level 2 (the played save with its
# xp raised), the first ready order both levels up and pays the gold the
# upgrade flow waits for.
echo "{\"events\": [$(swipe 120)]}" > harvest.json
run played 11 2026-06-01T12:00:00Z 420 --input harvest.json
python3 - played/gameDB <<'PY' || fail "could not raise the played save's xp"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
[xp] = [c for c in meta["currencies"] if c["UniqueId"]["id"] == "xp"]
xp["Currency"]["amount"] = 19.0
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY
cp -r played levelup && cp -r played continued
echo "{\"events\": [$(taps 60:85:180)]}" > levelup.json
echo "{\"events\": [$(taps 60:85:180 150:270:700)]}" > continued.json
run levelup 11 2026-06-01T12:05:00Z 140 --input levelup.json --screenshot levelup.png
run continued 11 2026-06-01T12:05:00Z 220 --input continued.json --screenshot continued.png

python3 - "$here" <<'PY' || fail "a tutorial step covered a popup or did not come back (see $work)"
import json, sqlite3, sys
sys.path.insert(0, sys.argv[1])
import png

SKIN = (255, 220, 185)  # the tutorial hand
CREAM = (243, 231, 200)  # a popup's sheet, undimmed
DIMMED = (72, 68, 59)  # the same sheet under the tutorial's darkening
SCREEN = (0, 0, 540, 960)
failures = []

def hand(picture, box=SCREEN):
    return png.count(png.read(picture), SKIN, 6, box)

def record(folder):
    row = sqlite3.connect(folder + "/gameDB").execute("SELECT Data FROM DatabaseItem WHERE Key = 'tutorial'").fetchone()
    return json.loads(row[0])["data"]

def expect(ok, what):
    if not ok:
        failures.append(what)

expect(hand("leave.png") < 100, "a hand over the leave popup")
expect(png.count(png.read("leave.png"), CREAM, 10, (70, 360, 470, 600)) > 20000, "the leave popup is dimmed")
expect(hand("map.png") < 100, "a hand on the map")
expect(hand("home.png", (0, 300, 540, 800)) > 1500, "no swipe hand back home")
home = record("home")
expect(home["checkpoint"] == {"flowId": "swipe", "stepId": "swipe_1"}, "the swipe's checkpoint was lost: %s" % home)
expect("swipe" not in home["completedFlows"], "the swipe completed without being played")
swiped = record("swiped")
expect("swipe" in swiped["completedFlows"], "the resumed swipe did not end: %s" % swiped)

expect(hand("welcome.png") < 100, "a hand over the Welcome back popup")
expect(hand("closed.png", (0, 300, 540, 800)) > 1500, "no swipe hand once Welcome back closed")

expect(hand("levelup.png") < 100, "a hand over the level-up popup")
expect(png.count(png.read("levelup.png"), CREAM, 10, (60, 220, 480, 740)) > 20000, "the level-up popup is dimmed")
after = png.read("continued.png")
expect(sum(png.count(after, sheet, 10, (60, 220, 480, 740)) for sheet in (CREAM, DIMMED)) < 20000,
       "the first Continue did not close the level-up popup")
expect(hand("continued.png", (0, 780, 160, 900)) > 800, "no hand on Upgrades after the level-up")
for line in open("continued.log"):
    expect("never sends" not in line, "a shipped flow stranded: " + line.strip())

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
PY
