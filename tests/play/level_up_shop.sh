#!/bin/sh
# A new player's level-up and first look at the shop, with the tutorial on:
# a fresh folder plays the swipe, then the player stands two orders short of
# level 3, where the shop opens. The scripted taps complete an order, follow
# the upgrade flow's hand (Upgrades, the raspberry's Upgrade, close), complete
# a second order that levels the player up, take Continue on the level-up
# popup and on the two new-feature popups, and then follow the shop flow's
# hand to the shop's + and to the shop's close. Pictures of each step; the
# tutorial record holds the flows done.
#   level_up_shop.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# A new player's first minute: the swipe tutorial, as walk_and_harvest plays it.
"$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --input "$here/walk_and_harvest.json" --frames 700 \
  --data-dir start > start.log 2>&1 || fail "the first run failed (see $work/start.log)"
python3 - start <<'PY' || fail "the saved player could not be set two orders short of level 3"
import json, os, sqlite3, sys
conn = sqlite3.connect(os.path.join(sys.argv[1], "gameDB"))
tutorial = json.loads(conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("tutorial",)).fetchone()[0])
if tutorial["data"]["completedFlows"] != ["swipe"]:
    sys.exit("the first minute did not end the swipe alone: %s" % tutorial["data"])
(data,) = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("meta_data",)).fetchone()
record = json.loads(data)
record["playerLevel"] = 2
xp = [c for c in record["currencies"] if c["UniqueId"]["id"] == "xp"]
xp[0]["Currency"]["amount"] = 48
conn.execute('UPDATE "DatabaseItem" SET "Data" = ? WHERE "Key" = ?', (json.dumps(record), "meta_data"))
conn.commit()
PY

run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  rm -rf "$name" && cp -r start "$name"
  "$isles" --headless --seed 3 --clock 2026-06-01T12:10:00Z --input "$script" --frames "$frames" \
    --data-dir "$name" "$@" > "$name.log" 2>&1 || fail "the run $name failed (see $work/$name.log)"
}
run upgrade 200 --screenshot upgrade.png
run level_up 400 --screenshot level_up.png
run feature 480 --screenshot feature.png
run shop_button 660 --screenshot shop_button.png
run shop 760 --screenshot shop.png
run done 860 --screenshot done.png --dump done.json

python3 - "$here" done done.json <<'PY' || fail "the level-up and the shop's tutorial (see $work)"
import json, os, sqlite3, sys
sys.path.insert(0, sys.argv[1])
import png
faults = []
db = sqlite3.connect(os.path.join(sys.argv[2], "gameDB"))
tutorial = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'tutorial'").fetchone()[0])["data"]
for flow in ("swipe", "upgrade", "shop"):
    if flow not in tutorial["completedFlows"]:
        faults.append("the %s flow is not done: %s" % (flow, tutorial))
entities = json.load(open(sys.argv[3]))
level = [e["PlayerLevel"]["currentLevel"] for e in entities if "PlayerLevel" in e]
if level != [3]:
    faults.append("the player is at level %s, not 3" % level)

SKIN = (255, 220, 185)  # the tutorial hand's, found nowhere else on screen
def hand_near(px, x, y, reach):
    return png.count(px, SKIN, 0, (max(x - reach, 0), max(y - reach, 0), min(x + reach, 540), min(y + reach, 960))) > 40
def seen(name):
    return png.read(name + ".png")
# The hand on the raspberry's Upgrade in the plant popup.
if not hand_near(seen("upgrade"), 145, 582, 70):
    faults.append("no hand on the plant's Upgrade")
# The level-up popup undarkened, no hand over it: its Continue in its own green.
level_up = seen("level_up")
if png.count(level_up, (46, 158, 91), 2, (180, 680, 360, 720)) < 2000:
    faults.append("the level-up popup's Continue is not shown bright")
if png.count(level_up, SKIN, 0, (0, 0, 540, 960)) > 0:
    faults.append("a tutorial hand over the level-up popup")
# The new-feature popup is not covered either.
if png.count(seen("feature"), SKIN, 0, (0, 0, 540, 960)) > 0:
    faults.append("a tutorial hand over the new-feature popup")
# Then the hand on the shop's +, and in the shop on its close.
if not hand_near(seen("shop_button"), 304, 52, 70):
    faults.append("no hand on the shop's +")
if not hand_near(seen("shop"), 503, 135, 70):
    faults.append("no hand on the shop's close")
if png.count(seen("done"), SKIN, 0, (0, 0, 540, 960)) > 0:
    faults.append("a hand still shown once the shop is closed")
if faults:
    print("; ".join(faults))
    sys.exit(1)
PY
echo "levelled up to 3, the upgrade and shop flows followed to their end"
