#!/bin/sh
# A new player's run ends with its board not yet full: the quit leaves the
# configured reminders and the board-full notification, at the board's
# estimate, in the data folder's notification file. The next start over the
# same folder clears them before its own quit schedules afresh.
#   notifications.sh ISLES_BINARY WORK_DIR
set -eu
isles=$1
work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work"
export TZ=UTC

fail() { echo "FAIL: $*"; exit 1; }
run() { # clock frames
  "$isles" --headless --seed 7 --clock "$1" --frames "$2" --data-dir player --dump "player-$1.json" \
    > "player-$1.log" 2>&1 || fail "the run at $1 failed (see $work/player-$1.log)"
  cp player/notifications.json "notifications-$1.json"
}

run 2026-06-01T12:00:00Z 300
run 2026-06-02T12:00:00Z 120

python3 - <<'PY'
import glob, json, math, os, re, sqlite3, sys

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

# The board's estimate: one plant every SPAWN_TIME seconds into each free place.
dump = json.load(open("player-2026-06-01T12:00:00Z.json"))
[stats] = [e["UnitStats"]["dict"] for e in dump if "HeroStats" in e]

DEFAULT = "Default"

def final(stat):  # as the game reads a stat: (base + add) x mul of the default target
    data = stats[stat]
    return data.get("finalMulByTargetType", {}).get(DEFAULT, 1) * (
        data.get("finalAddByTargetType", {}).get(DEFAULT, 0) + data["baseValue"])

conn = sqlite3.connect("player/gameDB")
(data,) = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("dv_world_main",)).fetchone()
world = json.loads(data)
plants = len([o for o in world["objects"] if "ConfigId" in o and "Health" in o])
free = int(final("BOARD_LIMIT")) - plants
spawn = final("SPAWN_TIME")
expected = spawn * free

# The workers plant too: each at one bush amount per plant duration of its level.
config = {}
for path in glob.glob(os.path.join(os.environ.get("ISLES_RESOURCE_DIR", "resources"), "Data", "*.json")):
    config.update(json.load(open(path)))
rates = []
for item in dump:
    if item.get("ItemType", {}).get("type") != "Worker":
        continue
    effect = config[config[item["ConfigId"]["id"]]["ItemConfig"]["passiveEffect"]]["ItemEffectConfig"]["effect"]
    npc = re.search(r'"id":"([^"]+)"', effect)
    worker = config[npc.group(1)]["WorkerConfig"] if npc else None
    if worker:
        rates.append(1 / (worker["plantDuration"][item["Item"]["level"] - 1] * (free / worker["bushAmount"])))
if rates and free > 0:
    total = sum(rates) + 1 / (spawn * free)
    planted = sum(math.floor(free * r / total) for r in rates)
    expected = min(expected, spawn * (free - planted))
full = [n for n in first["scheduled"] if n["title"] == "Your island is full!"]
if free <= 0:
    failures.append(f"the board is full ({plants} plants): the run proves nothing")
elif len(full) != 1:
    failures.append(f"{len(full)} board-full notifications pending, wanted one")
elif now is not None and abs((full[0]["deliveryTicks"] - now) / 1e7 - expected) > 0.01:
    failures.append(f"the board is full {(full[0]['deliveryTicks'] - now) / 1e7} s after the quit, "
                    f"estimated {expected} s ({free} free places)")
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
    print(f"the quit left {len(first['scheduled'])} notifications, the board full in {expected} s; "
          "the next start cleared them")
sys.exit(1 if failures else 0)
PY
