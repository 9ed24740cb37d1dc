#!/bin/sh
# The game joins the local stand-ins: isles-services starts over a fresh
# folder and writes services.json for its owner alone, a headless run sends
# to it, a second run against a fresh host and folder gives the same events
# apart from the attribution id the server issues, and SIGTERM or SIGINT
# removes the file. A services file that is missing, unreadable or names a closed port
# costs one warning naming it, and the run goes on as without one.
#   local_services.sh ISLES_BINARY ISLES_SERVICES_BINARY WORK_DIR
set -eu
isles=$1
host=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
. "$here/services_host.sh"

pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT
stop_host() { # folder, signal
  kill -"$2" "$pid"
  wait "$pid" || fail "isles-services over $1 did not end cleanly on SIG$2"
  pid=
  [ ! -e "$1/services.json" ] || fail "SIG$2 left $1/services.json"
}
play() { # name, services file
  "$isles" --headless --seed 5 --frames 120 --data-dir "$1" --services "$2" > "$1.log" 2>&1 ||
    fail "the run $1 failed: $(tail -n 5 "$1.log")"
}
# The events as the collector holds them, one line each, without the
# attribution id and the cloud account's id, which differ between installs. Each destination keeps its
# own order; the two clients' batches interleave as their threads send them.
events() { # host folder
  python3 - "$1/events.jsonl" <<'PY'
import json, sys
events = []
for line in open(sys.argv[1], encoding="utf-8") if __import__("os").path.exists(sys.argv[1]) else []:
    event = json.loads(line)
    event.pop("attribution_id", None)
    event.get("fields", {}).pop("appsflyer_id", None)
    event.get("fields", {}).pop("firebase_id", None)
    events.append(event)
for event in sorted(events, key=lambda e: e["destination"]):
    print(json.dumps(event, sort_keys=True))
PY
}

start_host host1
[ "$(stat -c %a host1/services.json)" = 600 ] || fail "services.json is readable by others"
python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); assert s["analytics"]["url"].startswith("http://127.0.0.1:") and len(s["analytics"]["sdk_key"]) == 32 and len(s["attribution"]["dev_key"]) == 32' \
  host1/services.json || fail "services.json lacks an address or a key: $(cat host1/services.json)"
cp host1/services.json closed.json
play run1 host1/services.json
grep -q "Local services: events go to" run1.log || fail "the run did not join the stand-ins"
grep -q "Local services:.*runs without" run1.log && fail "the run could not use the stand-ins: $(grep 'Local services' run1.log)"
for key in $(python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); print(s["analytics"]["sdk_key"], s["attribution"]["dev_key"])' host1/services.json); do
  grep -q "$key" run1.log && fail "a key reached the game's log"
done
# What the first run sent: "install" before the adapters start, so without a
# payload, and "login" with the session's facts and the whole app payload.
python3 - host1/events.jsonl <<'PY' || fail "the collector's events of run1 are not as sent"
import json, os, sys
path = sys.argv[1]
events = [json.loads(line) for line in open(path, encoding="utf-8")] if os.path.exists(path) else []
collected = [e for e in events if e["destination"] == "event_sdk"]
installs = [e for e in collected if e["name"] == "install"]
logins = [e for e in collected if e["name"] == "login"]
assert len(installs) == 1 and installs[0]["fields"] == {}, installs
assert len(logins) == 1, logins
payload = {"event_index", "e_u_id", "app_name", "app_version", "bundle_id", "build_no", "platform", "is_prod",
           "att_status", "local_timestamp", "utc_timestamp", "user_tz", "appsflyer_id", "session_index",
           "session_time", "total_duration", "user_id", "install_date",
           "battery_level", "battery_status", "device_model", "device_type", "device_unique_identifier",
           "graphics_memory_size", "operating_system", "system_memory_size"}
missing = payload - set(logins[0]["fields"])
assert not missing, sorted(missing)
PY
stop_host host1 TERM

start_host host2
play run2 host2/services.json
stop_host host2 INT
events host1 > events1.txt
events host2 > events2.txt
cmp -s events1.txt events2.txt || fail "two runs of seed 5 sent different events: $(diff events1.txt events2.txt | head -n 10)"

# Without usable stand-ins: one warning naming the file, and the run goes on.
printf 'not json' > unreadable.json
for bad in missing.json unreadable.json closed.json; do
  name="without-${bad%.json}"
  play "$name" "$bad"
  [ "$(grep -c "Local services: $bad" "$name.log")" = 1 ] ||
    fail "$bad: no single warning naming it: $(grep 'Local services' "$name.log")"
done
echo "ok"
