#!/bin/sh
# The scripted walk and harvest, with its analytics sent to isles-services:
# every event the game sends once its first systems have run carries the 26
# game payload fields, a completed order reports its gold as "econ_earn" of type
# "order_complete", and two runs of one seed against fresh hosts send the
# same events, apart from the attribution id and the cloud account id the servers issue.
#   walk_services.sh ISLES_BINARY ISLES_SERVICES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
host=$2
script=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
. "$here/services_host.sh"

pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT
walk() { # name
  start_host "host-$1" --panel-clock 2026-06-01T12:00:00Z
  "$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --input "$script" --frames 700 \
    --data-dir "$1" --services "host-$1/services.json" > "$1.log" 2>&1 || fail "the run $1 failed (see $work/$1.log)"
  # The game sends what is left as it ends; the host has logged it by then.
  kill -TERM "$pid"
  wait "$pid" || fail "isles-services did not end cleanly"
  pid=
}
walk a
walk b

python3 - host-a/events.jsonl host-b/events.jsonl <<'PY' || fail "the collected events are not as the run sent them"
import json, sys

GAME_PAYLOAD = ["order_count", "p_level", "gold_amt", "diamond_amt", "energy_amt", "fishing_currency_amt",
                "fruitninja_currency_amt", "camp_index", "order_index", "plant_order_index",
                "production_order_index", "gear_stack", "h_upgrade_index", "daily_trophy_amount",
                "weekly_trophy_amount", "boosted_spawn_time", "world_id", "w_level", "total_workers",
                "total_pets", "current_dungeon", "treasure_mine_event_index", "treasure_mine_index",
                "treasure_mine_floor", "segment", "segment_offer_index"]

def read(path):
    events = []
    for line in open(path, encoding="utf-8"):
        event = json.loads(line)
        event.pop("attribution_id", None)
        event.get("fields", {}).pop("appsflyer_id", None)
        event.get("fields", {}).pop("firebase_id", None)
        events.append(event)
    return events

a, b = read(sys.argv[1]), read(sys.argv[2])
# Start-up events go before the game's first systems register the payload;
# from the first event that carries it on, every one does.
played = []
for destination in ("event_sdk", "attribution"):
    sent = [e for e in a if e["destination"] == destination]
    first = next((i for i, e in enumerate(sent) if "world_id" in e["fields"]), None)
    assert first is not None, "no event at " + destination + " carries the game payload"
    played += [e for e in sent[first:] if e["fields"]]
for event in played:
    missing = [key for key in GAME_PAYLOAD if key not in event["fields"]]
    assert not missing, (event["name"], event["destination"], missing)
earned = [e for e in a if e["name"] == "econ_earn" and e["fields"].get("type") == "order_complete"]
assert earned, "no econ_earn of type order_complete: " + ", ".join(sorted({e["name"] for e in a}))
# Each destination keeps its own order; the two clients' threads interleave.
def by_destination(events):
    return {d: [e for e in events if e["destination"] == d] for d in {"event_sdk", "attribution"}}
assert by_destination(a) == by_destination(b), "two runs of one seed sent different events"
PY
