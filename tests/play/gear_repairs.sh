#!/bin/sh
# A level-10 player's save, made by the game, with two tools spoiled in the
# record (a rake at Mythic, a rarity its type's chain lacks, and a scythe at
# 99, no rarity at all) and an empty preset list. The next start reaches
# play, the log names each repair once, and the Gear button opens the gear
# popup (a picture of it, and no failed tap); the dump holds the rake at
# Legendary, the chain's nearest, the scythe at Common and three presets,
# one of them in use. A second start repairs nothing more.
#   gear_repairs.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"
args="--headless --seed 11 --clock 2026-06-01T12:00:00Z"

"$isles" $args --frames 60 --data-dir start > start.log 2>&1 || fail "the first run failed (see $work/start.log)"
python3 - start "$here" <<'PY' || fail "could not prepare the spoiled save"
import json, os, sqlite3, sys
sys.path.insert(0, sys.argv[2])
import offers
db = sqlite3.connect(os.path.join(sys.argv[1], "gameDB"))
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
if not meta.get("itemPresets"):
    sys.exit("the game wrote no presets to spoil")
meta["playerLevel"] = 10
offers.settle(meta)
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Equipment", "Pet", "Mount"]
def item(n, config, rarity, slot=None):
    e = {"ConfigId": {"id": config}, "Item": {"piece": 1, "level": 1, "rarity": rarity},
         "UniqueId": {"id": "00000000-0000-4000-8000-%012d" % n}}
    if slot:
        e["EquippedItem"] = {"slotId": slot[0], "slotIndex": slot[1]}
    return e
meta["items"] = [item(1, "dv_item_tool_rake", 13, slot=("Tool", 0)), item(2, "dv_test_item_tool_1", 99),
                 item(3, "dv_item_tool_golden_sickle", 3)]
meta["itemPresets"] = []
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

# The first start: the drone's offer closed, then the Gear button tapped.
"$isles" $args --input "$script" --frames 240 --data-dir start --screenshot gear.png --dump first.json \
  > first.log 2>&1 || fail "the spoiled save's start failed (see $work/first.log)"
"$isles" $args --frames 120 --data-dir start --dump second.json > second.log 2>&1 ||
  fail "the second start failed (see $work/second.log)"
[ -s gear.png ] || fail "no picture of the gear popup"

python3 - "$here" <<'PY' || fail "the spoiled save was not repaired as it should be (see $work/first.log)"
import json, sys
sys.path.insert(0, sys.argv[1])
import png
problems = []
first, second = open("first.log", errors="replace").read(), open("second.log", errors="replace").read()
for text, name in ((first, "first"), (second, "second")):
    if "failed:" in text or "Routine stopped with an error" in text:
        problems.append(name + " start: a step or a tap failed")
rarity = "Item.rarity of the save record meta_data held "
lines = {
    "the rake": "items (dv_item_tool_rake)." + rarity + "Mythic,",
    "the scythe": "items (dv_test_item_tool_1)." + rarity + "99,",
}
for index in range(3):
    lines["preset %d" % index] = "held no item preset %d;" % index
for what, line in lines.items():
    said = [l for l in first.splitlines() if line in l]
    if len(said) != 1:
        problems.append("%s: %d lines say '%s' at the first start" % (what, len(said), line))
    if line in second:
        problems.append(what + ": repaired again at the second start")
if first.count(rarity) != 2:
    problems.append("%d rarity repairs logged, not 2" % first.count(rarity))
for dump in ("first.json", "second.json"):
    entities = json.load(open(dump))
    rarities = {e["ConfigId"]["id"]: e["Item"]["rarity"] for e in entities if "Item" in e and "ConfigId" in e}
    want = {"dv_item_tool_rake": 4, "dv_test_item_tool_1": 0, "dv_item_tool_golden_sickle": 3}
    for config, value in want.items():
        if rarities.get(config) != value:
            problems.append("%s: %s at rarity %s, not %d" % (dump, config, rarities.get(config), value))
    presets = sorted(e["ItemPreset"]["index"] for e in entities if "ItemPreset" in e)
    if presets != [0, 1, 2]:
        problems.append("%s: presets %s" % (dump, presets))
    if sum(1 for e in entities if "ItemPreset" in e and "EquippedItemPreset" in e) != 1:
        problems.append(dump + ": not one preset in use")
# The gear popup's cream panel covers the island's middle.
shot = png.read("gear.png")
panel = (243, 231, 200)
if sum(1 for x in range(120, 420, 20) for y in range(300, 700, 20) if shot(x, y) == panel) < 100:
    problems.append("gear.png shows no gear popup")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
echo "the spoiled tools and presets load repaired, each named once, and the Gear button opens the gear popup"
