#!/bin/sh
# A rewarded advert from the shop's own button: a level-3 player opens the
# shop, scrolls to the diamonds and taps "Watch"; the ad network on
# isles-services fills the video, which shows full screen above the shop,
# runs its time and is closed. The card then counts one video watched, the
# network recorded one load per unit and one impression, and the game sent
# "rewarded_watched" and "ad_impression".
#   rewarded_advert.sh ISLES_BINARY ISLES_SERVICES_BINARY INPUT_SCRIPT RESOURCES WORK_DIR
set -eu
isles=$1
host=$2
script=$3
resources=$4
work=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
. "$here/services_host.sh"

pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT
"$isles" --headless --seed 11 --clock 2026-01-01T08:00:00Z --frames 300 --data-dir data > new.log 2>&1 ||
  fail "the new player's run failed (see $work/new.log)"
python3 "$here/shop_player.py" data/gameDB 60 || fail "could not prepare the save"
# Both runs start from the same save: one stops while the advert shows, one closes it.
cp -r data data2
# The network takes the SDK key of the game's settings.
ISLES_AD_NETWORK_KEY=$(sed -n 's/^ *"applovinAppId": *"\([^"]*\)".*/\1/p' "$resources/VelkAdsSettings.json")
export ISLES_AD_NETWORK_KEY
start_host host
"$isles" --headless --seed 3 --clock 2026-01-01T09:00:00Z --input "$script" --frames 600 --data-dir data \
  --services host/services.json --screenshot showing.png > showing.log 2>&1 || fail "the run failed (see $work/showing.log)"
grep -q "Displaying a rewarded video ad" showing.log || fail "the shop's button showed no advert (see $work/showing.log)"
[ -s showing.png ] || fail "no screenshot"
"$isles" --headless --seed 3 --clock 2026-01-01T09:00:00Z --input "$script" --frames 840 --data-dir data2 \
  --services host/services.json --screenshot closed.png > closed.log 2>&1 || fail "the run failed (see $work/closed.log)"
grep -q "ShowRewardedVideo Completed" closed.log || fail "the advert never completed (see $work/closed.log)"
kill -TERM "$pid"
wait "$pid" || fail "isles-services did not end cleanly"
pid=
python3 - host/events.jsonl <<'PY' || fail "the events (see $work/host/events.jsonl)"
import json, sys
events = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
names = [(e["destination"], e["name"]) for e in events]
impressions = [e for e in events if e["name"] == "ad_impression" and e["destination"] == "ad_network"]
if len(impressions) != 2 or any(e["fields"]["format"] != "REWARDED" for e in impressions):
    print("impressions at the network:", impressions)
    sys.exit(1)
for wanted in [("event_sdk", "ad_impression"), ("event_sdk", "rewarded_watched"), ("attribution", "ad_revenue")]:
    if wanted not in names:
        print("missing", wanted)
        sys.exit(1)
watched = [e for e in events if e["name"] == "rewarded_watched" and e["destination"] == "event_sdk"]
if watched[0]["fields"].get("type") != "shop":
    print("the watched event's type:", watched[0]["fields"])
    sys.exit(1)
PY
echo "a rewarded advert shown from the shop's button, watched and closed"
