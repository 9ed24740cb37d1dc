#!/bin/sh
# The gear screens as a level-10 player sees them: a folder holds a dozen
# items of several types and rarities, a worn pet, mount and skins, and
# workers. The scripted taps close the drone's offer, open the gear popup
# from the bottom bar, open the old scythe's card, put it on, close the card,
# open the merge popup, pick a rake and fill two slots. Pictures of the gear,
# item and merge popups, the latter before and after the fills; the dump
# holds the scythe in the tool slot; two runs repeat byte for byte.
#   gear_screens.sh ISLES_BINARY SCRIPT WORK_DIR [window]
# With "window", one more run plays in a window (dummy video) on real frame
# times and the real clock, and ends the same: the scythe worn, the rake
# picked with both slots filled.
. "$(dirname "$0")/lib.sh"
args="--headless --seed 11 --clock 2026-06-01T12:00:00Z"

"$isles" $args --frames 60 --data-dir start > start.log 2>&1 || fail "the first run failed (see $work/start.log)"
python3 - start "$here" <<'PY' || fail "could not prepare the level-10 save"
import json, os, sqlite3, sys
sys.path.insert(0, sys.argv[2])
import offers
db = sqlite3.connect(os.path.join(sys.argv[1], "gameDB"))
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 10
# The offers the level brings, shown already: they would pop up between the
# screens this run opens.
offers.settle(meta)
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Equipment", "Pet", "Mount"]
count = 0
def item(config, rarity, level=1, slot=None, new=False):
    global count
    count += 1
    e = {"ConfigId": {"id": config}, "Item": {"piece": 1, "level": level, "rarity": rarity},
         "UniqueId": {"id": "00000000-0000-4000-8000-%012d" % count}}
    if slot:
        e["EquippedItem"] = {"slotId": slot[0], "slotIndex": slot[1]}
    if new:
        e["NewItem"] = {}
    return e
meta["items"] = [
    item("farmhand", 0, slot=("Worker", 0)), item("digger", 1, slot=("Worker", 1)), item("gardener", 2),
    item("dog", 0, slot=("Pet", 0)), item("cat", 2, new=True), item("pony", 1, slot=("Mount", 0)),
    item("red_cap", 0, slot=("Skin_Hat", 0)), item("straw_hat", 0, new=True),
    item("golden_hoe", 0, slot=("Skin_Tool", 0)),
    item("dv_test_item_tool_1", 2, 3), item("dv_item_tool_golden_sickle", 3),
    item("dv_item_tool_rake", 0, 2), item("dv_item_tool_rake", 0), item("dv_item_tool_rake", 0),
    item("dv_item_hat_straw", 1, 2), item("dv_item_hat_sun", 2, slot=("Hat", 0)),
    item("dv_item_shoe_sandals", 0, 4), item("dv_item_shoe_boots", 1), item("dv_item_shoe_winged", 4),
    item("dv_dungeon_item_weapon_shortbow", 1), item("dv_dungeon_item_ring_goldring", 0),
]
for c in meta["currencies"]:
    if c["UniqueId"]["id"] == "gold":
        c["Currency"]["amount"] = 500.0
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  rm -rf "$name" && cp -r start "$name"
  "$isles" $args --input "$script" --frames "$frames" --data-dir "$name" "$@" > "$name.log" 2>&1 ||
    fail "the run $name failed (see $work/$name.log)"
}
run gear 240 --screenshot gear.png
run item 290 --screenshot item.png
run picked 480 --screenshot picked.png
run merge 600 --screenshot merge.png --dump a.json
run again 600 --dump b.json
for picture in gear item picked merge; do [ -s "$picture.png" ] || fail "no picture of the $picture popup"; done
cmp -s a.json b.json || fail "two runs from the same folder dumped different states"

scythe_worn() { # dump
python3 - "$1" <<'PY' || fail "the scythe is not in the tool slot (see $work/$1)"
import json, sys
entities = json.load(open(sys.argv[1]))
scythe = [e for e in entities if e.get("ConfigId", {}).get("id") == "dv_test_item_tool_1"]
worn = [e.get("EquippedItem") for e in scythe]
if worn != [{"slotId": "Tool", "slotIndex": 0}]:
    print("the scythe:", scythe)
    sys.exit(1)
PY
}
scythe_worn a.json
# The merge popup after the pick shows the rake on top, with its two recipe
# slots empty and no merge button; after the two fills both slots hold a
# rake and the merge button shows.
merge_shown() { # picture-after-the-pick picture-after-the-fills
python3 - "$1" "$2" "$here" <<'PY' || fail "the merge popup in $2 does not show the picked rake with two slots filled"
import sys
sys.path.insert(0, sys.argv[3])
import png
picked, merged = png.read(sys.argv[1]), png.read(sys.argv[2])
panel = (243, 231, 200)
def slot(px, x):  # the picture area of a recipe slot
    return [px(x + dx, 290 + dy) for dx in range(-30, 31, 6) for dy in range(-30, 31, 6)]
problems = []
for name, px in (("picked", picked), ("merge", merged)):
    if px(213, 103) == panel:
        problems.append(name + ": no picked item on top")
if picked(120, 871) == merged(120, 871) or merged(120, 871) == panel:
    problems.append("the merge button does not appear after the fills")
for x in (216, 323):
    if slot(picked, x) == slot(merged, x):
        problems.append("the slot at x %d did not change after the fills" % x)
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
}
merge_shown picked.png merge.png

if [ "${4:-}" = window ]; then
  # A window runs on the real clock: the save's dates move to now, so the
  # player has not been away and no welcome-back popup takes the first tap.
  rm -rf window && cp -r start window
  python3 - window <<'PY' || fail "could not move the save to the real clock"
import datetime, os, re, sqlite3, sys
db = sqlite3.connect(os.path.join(sys.argv[1], "gameDB"))
shift = datetime.datetime.now(datetime.timezone.utc) - datetime.datetime(2026, 6, 1, 12, tzinfo=datetime.timezone.utc)
instant = re.compile(r"(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(\.\d+)?Z")
def move(m):
    if m.group(1) == "0001":  # never
        return m.group(0)
    at = datetime.datetime(*map(int, m.groups()[:6]), tzinfo=datetime.timezone.utc) + shift
    return at.strftime("%Y-%m-%dT%H:%M:%S") + (m.group(7) or "") + "Z"
for key, data in db.execute("SELECT Key, Data FROM DatabaseItem").fetchall():
    if isinstance(data, str):
        db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = ?", (instant.sub(move, data), key))
db.commit()
PY
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$isles" --seed 11 --input "$script" --frames 600 --data-dir window \
    --screenshot window.png --dump window.json > window.log 2>&1 || fail "the window run failed (see $work/window.log)"
  scythe_worn window.json
  merge_shown picked.png window.png
  echo "a window run ends as the headless ones"
fi
echo "the gear, item and merge popups shown; the scythe put on from its card"
