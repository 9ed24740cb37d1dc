#!/bin/sh
# The first level-up that hands out gear: a played folder is set to level 3,
# a few xp short of level 4, and the walk-and-harvest script plays on from
# it. The order it completes levels the player up, whose reward grants a
# basic item; the first such grant is the starter tool, which goes on in
# the first tool slot. Two runs from the same folder dump the same state.
#   level_up_item.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
args="--headless --seed 11 --clock 2026-06-01T12:00:00Z"

# A new player's folder, then the player moved to level 3 with 148 of the
# 150 xp that level asks for.
# The player is past the tutorial.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" $args --frames 60 --data-dir start > start.log 2>&1 || fail "the first run failed (see $work/start.log)"
python3 - start <<'PY' || fail "the saved player could not be set to level 3"
import json, os, sqlite3, sys
conn = sqlite3.connect(os.path.join(sys.argv[1], "gameDB"))
(data,) = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("meta_data",)).fetchone()
record = json.loads(data)
if record.get("playerLevel") != 1:
    sys.exit("a new player is not at level 1: %s" % record.get("playerLevel"))
record["playerLevel"] = 3
xp = [c for c in record["currencies"] if c["UniqueId"]["id"] == "xp"]
if len(xp) != 1:
    sys.exit("no xp currency")
xp[0]["Currency"]["amount"] = 148
conn.execute('UPDATE "DatabaseItem" SET "Data" = ? WHERE "Key" = ?', (json.dumps(record), "meta_data"))
conn.commit()
PY

run() { # name
  cp -r start "$1"
  "$isles" $args --input "$script" --frames 700 --data-dir "$1" --dump "$1.json" > "$1.log" 2>&1 ||
    fail "the run $1 failed (see $work/$1.log)"
}
run a
run b
cmp -s a.json b.json || fail "two runs from the same folder dumped different states"

python3 - a.json <<'PY' || fail "the level-up to 4 did not put the starter tool on (see $work/a.json)"
import json, sys
entities = json.load(open(sys.argv[1]))
level = [e["PlayerLevel"]["currentLevel"] for e in entities if "PlayerLevel" in e]
tools = [e for e in entities if e.get("ConfigId", {}).get("id") == "dv_test_item_tool_1"]
equipped = [t["EquippedItem"] for t in tools if "EquippedItem" in t]
ok = level == [4] and len(tools) == 1 and equipped == [{"slotId": "Tool", "slotIndex": 0}]
if not ok:
    print("level", level, "tools", tools)
sys.exit(0 if ok else 1)
PY
echo "completed an order, levelled up to 4 and put on the starter tool"
