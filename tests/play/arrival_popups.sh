#!/bin/sh
# The popups that greet a player on arrival come one at a time in their
# order: a level-4 player levels up to 5 in play, comes back a day later
# and closes each popup as it opens. The pets' gain comes first, then the
# daily reward and the chain offer from the queue, and only then, with the
# queue at rest, one special offer; none comes twice. A trip to the map and
# back in the same run brings the chain offer's step no second time.
#   arrival_popups.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"
run() { # name clock frames input
  "$isles" --headless --seed 5 --clock "$2" --frames "$3" --input "$4" --data-dir player --dump "$1.json" \
    > "$1.log" 2>&1 || fail "the run $1 failed (see $work/$1.log)"
}

# A player past the tutorial at level 4, two xp short of level 5.
mkdir -p player && echo '{"tutorial_disabled": 1}' > player/prefs.json
"$isles" --headless --seed 5 --clock 2026-12-29T12:00:00Z --frames 60 --data-dir player > new.log 2>&1 ||
  fail "the new player's run failed (see $work/new.log)"
python3 - player "$here/../../resources/Data/Player.json" <<'PY' || fail "the saved player could not be set to level 4"
import json, os, sqlite3, sys
rows = json.load(open(sys.argv[2]))["player_level_data"]["PlayerLevelConfig"]["levels"]
features = [f.strip() for row in rows[:3] for f in row["featureString"].split(",") if f.strip() not in ("", "-")]
conn = sqlite3.connect(os.path.join(sys.argv[1], "gameDB"))
(data,) = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("meta_data",)).fetchone()
record = json.loads(data)
record["playerLevel"] = 4
record["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = features
[xp] = [c for c in record["currencies"] if c["UniqueId"]["id"] == "xp"]
xp["Currency"]["amount"] = 398
conn.execute('UPDATE "DatabaseItem" SET "Data" = ? WHERE "Key" = ?', (json.dumps(record), "meta_data"))
conn.commit()
PY

# The walk, after closing the chain offer that greets level 4; its order
# levels the player up, and the level-up's feature popups are continued.
python3 - "$script" <<'PY'
import json, sys
walk = json.load(open(sys.argv[1]))
walk["events"].insert(0, {"frame": 60, "type": "tap", "x": 465, "y": 354})
walk["events"] += [{"frame": f, "type": "tap", "x": 270, "y": 598} for f in (560, 620)]
json.dump(walk, open("walk.json", "w"))
json.dump({"events": [{"frame": 100, "type": "tap", "x": 453, "y": 336},
                      {"frame": 180, "type": "tap", "x": 484, "y": 156},
                      {"frame": 260, "type": "tap", "x": 465, "y": 354},
                      {"frame": 340, "type": "tap", "x": 470, "y": 210}]}, open("closes.json", "w"))
# Close the daily reward and the chain offer, leave for the map, come home
# and close the daily reward, still unclaimed, that greets the return.
json.dump({"events": [{"frame": 60, "type": "tap", "x": 484, "y": 156},
                      {"frame": 140, "type": "tap", "x": 465, "y": 354},
                      {"frame": 220, "type": "tap", "x": 480, "y": 907},
                      {"frame": 270, "type": "tap", "x": 170, "y": 550},
                      {"frame": 420, "type": "tap", "x": 86, "y": 919},
                      {"frame": 540, "type": "tap", "x": 484, "y": 156}]}, open("trip.json", "w"))
PY
run levelled 2026-12-29T12:01:00Z 700 walk.json
run back 2026-12-30T12:01:00Z 420 closes.json
run trip 2026-12-30T12:10:00Z 700 trip.json

python3 - <<'PY'
import json, re, sys

failures = []
level = [e["PlayerLevel"]["currentLevel"] for e in json.load(open("levelled.json")) if "PlayerLevel" in e]
if level != [5]:
    failures.append(f"the walk left the player at level {level}, not 5")

shown = re.compile(r'^\[(\d+)\] \[\w+\](?:Queued popup|Special offer) "([^"]+)" (shown|skipped)$')
# An entry of the island starts when its state starts entering: the pets'
# gain is queued while the world is built.
entering = re.compile(r'^\[\d+\] \[\w+\].*Entering Entity .*LevelGameState')

def popups(log):
    """The popups shown on each entry of the island, entry by entry."""
    entries = []
    for line in open(log, encoding="utf-8"):
        if entering.match(line):
            entries.append([])
        elif (m := shown.match(line)) and m[3] == "shown" and entries:
            entries[-1].append((int(m[1]), m[2]))
    return entries

arrival = popups("back.log")
opened = arrival[0] if arrival else []
names = [popup for _, popup in opened]
want = ["idle_pet_gain", "daily_reward_popup", "chain_offers_popup"]
if names[:3] != want:
    failures.append(f"the arrival's popups came as {names}, wanted {want} first")
# Each waits for the one before it to close: one tap a popup.
frames = [frame for frame, _ in opened]
for (before, after) in zip(frames, frames[1:]):
    if after - before < 40:
        failures.append(f"popups opened at frames {frames}: one did not wait for the one before to close")
        break
rest = names[3:]
if len(rest) > 1 or any(name in want for name in rest):
    failures.append(f"after the queue: {rest}, wanted one special offer at most and nothing again")

trip = [[popup for _, popup in entry] for entry in popups("trip.log")]
if len(trip) != 2 or trip[0].count("chain_offers_popup") != 1:
    failures.append(f"the trip's entries showed {trip}, wanted the start and the return home, the chain at the start")
elif "chain_offers_popup" in trip[1]:
    failures.append(f"back home from the map the chain offer came again: {trip[1]}")

for f in failures:
    print("FAIL:", f)
if not failures:
    print("arrival:", ", ".join(f"{popup} at {frame}" for frame, popup in opened))
sys.exit(1 if failures else 0)
PY
