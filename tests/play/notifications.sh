#!/bin/sh
# A new player walks and harvests, then quits: the quit leaves the configured
# reminders and, when the board is more than 10 s from full, the board-full
# notification at its estimate, in the data folder's notification file. The
# next start over the same folder clears them before its own quit schedules
# afresh.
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
cp player/gameDB first-gameDB
run 2026-06-02T12:00:00Z 120

python3 - <<'PY'
import json, sqlite3, sys

failures = []
first = json.load(open("notifications-2026-06-01T12:00:00Z.json"))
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
dump = json.load(open("player-2026-06-01T12:00:00Z.json"))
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
elif not full and bound > 10 and plants == 0:
    failures.append(f"an empty board of {bound} s sends no board-full notification")
estimate = f"the board full in {(full[0]['deliveryTicks'] - now) / 1e7} s" if full and now is not None else \
    f"the board within {bound} s of full, too near to announce"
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
