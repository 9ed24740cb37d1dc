#!/bin/sh
# A dungeon run as a level-5 player plays it: the folder has the dungeon
# unlocked, the day's free ticket and one bought, and the hero wears the
# frost wand (ice blasts) and the emberstone ring (splash). The scripted taps open the
# start popup from the side column's dungeon button, take the swift boots
# (2 diamonds) and enter; the joystick moves the hero while it shoots the
# waves down; between the waves it learns the extra arrow; after the win the
# claim takes the backpack home. Pictures mid-fight (with the wave counter)
# and of the completed popup; the dump holds the next dungeon level, the free
# ticket spent (the bought one kept), the power-up paid and the gold won; two
# runs repeat byte for byte. Three more runs tap each row of the skill choice
# and dump the skill it picked. No tutorial flow runs.
#   dungeon.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# The player has turned the tutorial off, from the first start on.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB <<'PY' || fail "could not prepare the level-5 save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
for entity in meta["currencies"]:
    if entity["UniqueId"]["id"] == "dungeon_ticket":
        entity["Currency"]["amount"] = 1.0
meta["playerLevel"] = 5
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop", "Equipment", "Dungeon"]
# The frost wand and the emberstone ring (splash) worn.
meta["items"] = meta.get("items", []) + [
    {"ConfigId": {"id": "dv_dungeon_item_weapon_ice_blast"}, "Item": {"piece": 1, "level": 1, "rarity": 0},
     "UniqueId": {"id": "00000000-0000-4000-8000-000000000101"}, "EquippedItem": {"slotId": "Weapon", "slotIndex": 0}},
    {"ConfigId": {"id": "dv_dungeon_item_ring_emberstone"}, "Item": {"piece": 1, "level": 1, "rarity": 0},
     "UniqueId": {"id": "00000000-0000-4000-8000-000000000102"}, "EquippedItem": {"slotId": "Ring", "slotIndex": 0}},
]
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  rm -rf "$name" && cp -r start "$name"
  "$isles" --headless --seed 3 --clock 2026-06-01T12:05:00Z --input "$script" --frames "$frames" \
    --data-dir "$name" "$@" > "$name.log" 2>&1 || fail "the run $name failed (see $work/$name.log)"
}
run fight 1400 --screenshot fight.png
# Each row of the skill choice, tapped on its picture, its words or its
# star, and the middle one once more held and slid a little, as a mouse
# click in a window: the same seed offers the same three skills, and each
# run stops in the fight after the pick, its dump holding what the hero learnt.
rows="112,395 320,520 458,592 320,520,held"
n=0
for row in $rows; do
  n=$((n + 1))
  python3 - "$script" "$row" > "row$n-taps.json" <<'PY'
import json, sys
taps = json.load(open(sys.argv[1]))
x, y, *held = sys.argv[2].split(",")
x, y = int(x), int(y)
# The opening up to the skill choice, then the tap on the row.
events = [e for e in taps["events"] if e["frame"] < 1110]
if held:
    events += [{"frame": 1110, "type": "down", "x": x, "y": y},
               {"frame": 1113, "type": "move", "x": x + 3, "y": y + 2},
               {"frame": 1118, "type": "up", "x": x + 3, "y": y + 2}]
else:
    events.append({"frame": 1110, "type": "tap", "x": x, "y": y})
print(json.dumps({"events": events}))
PY
  for take in "row$n" "row$n-again"; do
    rm -rf "$take" && cp -r start "$take"
    "$isles" --headless --seed 3 --clock 2026-06-01T12:05:00Z --input "row$n-taps.json" --frames 1300 \
      --data-dir "$take" --dump "$take.json" > "$take.log" 2>&1 || fail "the run $take failed (see $work/$take.log)"
  done
  cmp -s "row$n.json" "row$n-again.json" || fail "two runs tapping row $n dumped different states"
done
run won 2050 --screenshot won.png
run home 2200 --dump a.json
run again 2200 --dump b.json
for picture in fight won; do [ -s "$picture.png" ] || fail "no picture $picture"; done
cmp -s a.json b.json || fail "two runs from the same folder dumped different states"

python3 - a.json fight.png won.png "$here" <<'PY' || fail "the run's outcome (see $work/home.log)"
import json, sys
sys.path.insert(0, sys.argv[4])
import png
entities = json.load(open(sys.argv[1]))
amounts = {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in entities if "Currency" in e and "UniqueId" in e}
level = [e["DungeonProgression"]["currentLevel"] for e in entities if "DungeonProgression" in e]
ticket = [e["DungeonTicket"]["hasFree"] for e in entities if "DungeonTicket" in e]
back = [e for e in entities if "BackFromDungeon" in e]
# 100 gold, the level's 100 on the win and the backpack's 18 on the claim.
got = (level, ticket, amounts.get("dungeon_ticket"), amounts.get("diamond"), amounts.get("gold"), len(back))
want = ([2], [False], 1.0, 8.0, 218.0, 0)
if got != want:
    print("level, free ticket, tickets, diamonds, gold, return records:", got, "wanted", want)
    sys.exit(1)

def count(path, rgb, tolerance):
    px = png.read(path)
    return sum(1 for y in range(960) for x in range(540)
               if all(abs(c - w) <= tolerance for c, w in zip(px(x, y), rgb)))

# Mid-fight: the hero's green bar and the gold of coins lying where enemies
# fell; after the win, the popup's cream card.
if count(sys.argv[2], (90, 209, 90), 6) < 200 or count(sys.argv[2], (255, 204, 51), 20) < 100:
    print("no hero's bar or no dropped coins mid-fight")
    sys.exit(1)
# The wave counter's band under the currencies, with its white wave text and
# its pink enemy count.
band = png.read(sys.argv[2])
shade = sum(1 for x in range(20, 520, 2) for y in range(102, 178, 2) if band(x, y) == (27, 67, 114))
words = sum(1 for x in range(80, 200) for y in range(108, 132) if band(x, y) == (255, 255, 255))
pink = sum(1 for x in range(340, 460) for y in range(108, 132) if band(x, y) == (255, 179, 167))
if shade < 7000 or words < 100 or pink < 40:
    print("no wave counter mid-fight: band, wave text, enemy count", shade, words, pink)
    sys.exit(1)
if count(sys.argv[3], (245, 232, 200), 16) < 20000:
    print("no completed popup after the win")
    sys.exit(1)
PY
python3 - a.json <<'PY' || fail "the skill rows' picks (see $work/row*.log)"
import json, sys
picked, offered = [], []
for n in (1, 2, 3, 4):
    units = [e for e in json.load(open(f"row{n}.json")) if "DungeonUnitSkills" in e]
    skills = [skill for unit in units for skill in unit["DungeonUnitSkills"]["skillMap"].items()]
    sent = [json.loads(line.split("dungeon_skill_select ", 1)[1]) for line in open(f"row{n}.log")
            if "Send Event => dungeon_skill_select " in line]
    if len(units) != 1 or len(skills) != 1 or skills[0][1] != 0 or len(sent) != 1:
        print(f"row {n}: the hero should hold one skill at its first level, picked once:", units, len(sent))
        sys.exit(1)
    if sent[0]["selected_skill"] != skills[0][0]:
        print(f"row {n}: the dump holds {skills[0][0]}, the pick was {sent[0]['selected_skill']}")
        sys.exit(1)
    picked.append(skills[0][0])
    offered.append(sorted([sent[0]["selected_skill"]] + list(json.loads(sent[0]["not_selected_skills"]))))
if len(offered[0]) != 3 or offered.count(offered[0]) != 4 or sorted(picked[:3]) != offered[0]:
    print("each row should pick another of the three offered skills:", picked, offered)
    sys.exit(1)
if picked[3] != picked[1]:
    print("a held press on the middle row picked", picked[3], "not", picked[1])
    sys.exit(1)
if any("DungeonUnitSkills" in e for e in json.load(open(sys.argv[1]))):
    print("a skill is still held at home")
    sys.exit(1)
PY
echo "a dungeon level won from the side column and its backpack claimed at home"
