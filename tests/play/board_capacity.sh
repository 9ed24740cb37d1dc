#!/bin/sh
# The board never holds more plants than it has places, golden seeds
# included: a player levels up to 3 in play, which opens the golden bush,
# and comes back a day, then two days later. The bushes' cycles gathered
# while away wait on the full board, and the walk that harvests it gives
# their seeds the places it frees.
#   board_capacity.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
run() { # folder clock frames [input]
  folder=$1 clock=$2 frames=$3
  shift 3
  "$isles" --headless --seed 11 --clock "$clock" --frames "$frames" --data-dir "$folder" --dump "$folder-$clock.json" \
    "$@" > "$folder-$clock.log" 2>&1 || fail "the run of $folder at $clock failed (see $work/$folder-$clock.log)"
}

# A new player past the tutorial, moved to level 2 two xp short of level 3.
mkdir -p player && echo '{"tutorial_disabled": 1}' > player/prefs.json
run player 2026-06-01T12:00:00Z 60
python3 - player <<'PY' || fail "the saved player could not be set to level 2"
import json, os, sqlite3, sys
conn = sqlite3.connect(os.path.join(sys.argv[1], "gameDB"))
(data,) = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("meta_data",)).fetchone()
record = json.loads(data)
record["playerLevel"] = 2
[xp] = [c for c in record["currencies"] if c["UniqueId"]["id"] == "xp"]
xp["Currency"]["amount"] = 48
conn.execute('UPDATE "DatabaseItem" SET "Data" = ? WHERE "Key" = ?', (json.dumps(record), "meta_data"))
conn.commit()
PY
run player 2026-06-01T12:01:00Z 700 --input "$script"
run player 2026-06-02T12:00:00Z 120
run player 2026-06-03T12:00:00Z 120
cp -r player walked
run walked 2026-06-03T12:01:00Z 700 --input "$script"

python3 - <<'PY'
import json, sqlite3, sys

failures = []

def meta(dump):
    return json.load(open(dump))

def limit(entities):
    [stats] = [e["UnitStats"]["dict"]["BOARD_LIMIT"] for e in entities if "HeroStats" in e]
    if stats["buffs"]:
        failures.append(f"the board's places carry buffs this check does not add: {stats['buffs']}")
    return int(stats["baseValue"])

def board(folder):
    conn = sqlite3.connect(folder + "/gameDB")
    (data,) = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("dv_world_main",)).fetchone()
    conn.close()
    world = json.loads(data)
    plants = [o for o in world["objects"] if "ConfigId" in o and "Health" in o]
    timer = (world.get("goldenBush") or {}).get("GoldenBushTimer", {}).get("timer")
    return len(plants), sum(1 for o in plants if "GoldenSeed" in o), timer

levelled = meta("player-2026-06-01T12:01:00Z.json")
if [e["PlayerLevel"]["currentLevel"] for e in levelled if "PlayerLevel" in e] != [3]:
    failures.append("the walk did not level the player up to 3")
if not any("GoldenBush" in e.get("MetaFeatureUnlock", {}).get("unlockedFeatures", []) for e in levelled):
    failures.append("level 3 did not open the golden bush")

back = meta("player-2026-06-03T12:00:00Z.json")
places = limit(back)
plants, seeds, timer = board("player")
if plants != places:
    failures.append(f"two days away: {plants} plants ({seeds} golden) on {places} places, wanted a full board")
# Level 3's row: cycles of 50 s. The cycles due wait on the full board.
if timer is None or timer <= 50:
    failures.append(f"two days away: the golden bush timer {timer} lost the cycles gathered while away")

plants, seeds, _ = board("walked")
places = limit(meta("walked-2026-06-03T12:01:00Z.json"))
if plants > places:
    failures.append(f"after the walk: {plants} plants ({seeds} golden) on {places} places")
if seeds == 0:
    failures.append("after the walk: the harvest freed places and no golden seed took one")

for f in failures:
    print("FAIL:", f)
if not failures:
    print(f"the board kept to its {places} places; the walk grew {seeds} golden seeds in freed places")
sys.exit(1 if failures else 0)
PY
