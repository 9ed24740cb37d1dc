#!/bin/sh
# A played player's run ends with its board not yet full: the quit leaves the
# configured reminders and the board-full notification, at the board's
# estimate, in the data folder's notification file. The next start over the
# same folder clears them before its own quit schedules afresh.
#   notifications.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
export TZ=UTC

fail() { echo "FAIL: $*"; exit 1; }
run() { # clock frames [input]
  clock=$1 frames=$2
  shift 2
  "$isles" --headless --seed 11 --clock "$clock" --frames "$frames" --data-dir player --dump "player-$clock.json" "$@" \
    > "player-$clock.log" 2>&1 || fail "the run at $clock failed (see $work/player-$clock.log)"
  cp player/notifications.json "notifications-$clock.json"
}

run 2026-06-01T12:00:00Z 700 --input "$script"
# The player moves up to level 5, whose board has more places than a new
# player's (the first board is never more than 10 s from full), and comes
# straight back: the quit finds the new places free.
later=$(python3 - <<'PY'
import datetime, json, sqlite3
conn = sqlite3.connect("player/gameDB")
(data,) = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("meta_data",)).fetchone()
record = json.loads(data)
record["playerLevel"] = 5
conn.execute('UPDATE "DatabaseItem" SET "Data" = ? WHERE "Key" = ?', (json.dumps(record), "meta_data"))
conn.commit()
[reminder] = [n for n in json.load(open("player/notifications.json"))["scheduled"] if n["body"].startswith("Your plants")]
quit = datetime.datetime.fromisoformat(reminder["deliveryTime"][:26]) - datetime.timedelta(seconds=3600)
print((quit + datetime.timedelta(seconds=1)).strftime("%Y-%m-%dT%H:%M:%SZ"))
PY
) || fail "the played player could not be moved to level 5"
run "$later" 90
cp player/gameDB first-gameDB
cp "player-$later.json" first-dump.json
cp "notifications-$later.json" first-notifications.json
run 2026-06-02T12:00:00Z 120

python3 - <<'PY'
import json, sqlite3, sys

failures = []
first = json.load(open("first-notifications.json"))
second = json.load(open("notifications-2026-06-02T12:00:00Z.json"))
reminders = {"Your plants are ripe and waiting. Come back and harvest!": 3600,
             "Your energy has refilled. New islands are waiting for you!": 6000}

def by_body(notes, body):
    return [n for n in notes["scheduled"] if n["body"] == body]

# The quit's moment, from the hour-long reminder, in local ticks.
board_reminder = by_body(first, next(iter(reminders)))
if len(board_reminder) != 1:
    failures.append(f"the board reminder is pending {len(board_reminder)} times after the first run")
    now = None
else:
    now = board_reminder[0]["deliveryTicks"] - 3600 * 10**7
for body, seconds in reminders.items():
    found = by_body(first, body)
    if len(found) != 1:
        failures.append(f"the reminder {body!r} is pending {len(found)} times, wanted once")
    elif now is not None and found[0]["deliveryTicks"] - now != seconds * 10**7:
        failures.append(f"the reminder {body!r} is due {(found[0]['deliveryTicks'] - now) / 1e7} s after the quit")

# The board's estimate: one plant every SPAWN_TIME seconds into each free
# place, sooner with workers, so a whole number of spawn times; the board
# counts at least the plants its record keeps, so at most SPAWN_TIME times the
# places the record leaves free. Nearer than 10 s it is not sent.
dump = json.load(open("first-dump.json"))
[stats] = [e["UnitStats"]["dict"] for e in dump if "HeroStats" in e]
DEFAULT = "Default"

def final(stat):  # as the game reads a stat: (base + add) x mul of the default target
    data = stats[stat]
    return data.get("finalMulByTargetType", {}).get(DEFAULT, 1) * (
        data.get("finalAddByTargetType", {}).get(DEFAULT, 0) + data["baseValue"])

conn = sqlite3.connect("first-gameDB")
(data,) = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("dv_world_main",)).fetchone()
plants = len([o for o in json.loads(data)["objects"] if "ConfigId" in o and "Health" in o])
spawn = final("SPAWN_TIME")
bound = spawn * (int(final("BOARD_LIMIT")) - plants)
full = [n for n in first["scheduled"] if n["title"] == "Your island is full!"]
if len(full) > 1:
    failures.append(f"{len(full)} board-full notifications pending, wanted at most one")
elif full and now is not None:
    seconds = (full[0]["deliveryTicks"] - now) / 1e7
    if not (10 < seconds <= bound + 0.01) or abs(seconds / spawn - round(seconds / spawn)) > 1e-3:
        failures.append(f"the board is full {seconds} s after the quit: not a whole number of {spawn} s spawns "
                        f"above 10 s and within the {bound} s its record leaves")
else:
    failures.append(f"no board-full notification, {plants} plants on a board of {final('BOARD_LIMIT')} places")
estimate = f"the board full in {(full[0]['deliveryTicks'] - now) / 1e7} s" if full and now is not None else ""
for n in first["scheduled"]:
    if n["channel"] != "default" or n["group"] != "reminder" or n.get("badge") != 1:
        failures.append(f"{n['title']!r} is not a badged reminder in the default channel")

# The second start cleared the first run's notifications: nothing of them is pending or shown.
start = now + (86400 - 60) * 10**7 if now is not None else 0
stale = [n["title"] for n in second["scheduled"] if n["deliveryTicks"] < start]
if stale or second["shown"]:
    failures.append(f"the second run kept the first run's notifications: {stale}, shown {second['shown']}")
for body in reminders:
    if len(by_body(second, body)) != 1:
        failures.append(f"the second quit has the reminder {body!r} {len(by_body(second, body))} times")

for f in failures:
    print("FAIL:", f)
if not failures:
    print(f"the quit left {len(first['scheduled'])} notifications, {estimate}; the next start cleared them")
sys.exit(1 if failures else 0)
PY
