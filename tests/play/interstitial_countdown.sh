#!/bin/sh
# The forced interstitial's countdown on the island: a player past the
# tutorial, installed two days before the run's clock (the checked-in folder
# interstitial_player/, first played at 2026-06-01T12:00:00Z), plays two
# minutes and four seconds with the ad network on isles-services. The
# interstitial comes due after the configured two minutes and is announced
# by the countdown tooltip, which the screenshot shows over the island.
#   interstitial_countdown.sh ISLES_BINARY ISLES_SERVICES_BINARY RESOURCES WORK_DIR
set -eu
isles=$1
host=$2
resources=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
. "$here/services_host.sh"

pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT
cp -r "$here/interstitial_player" data
ISLES_AD_NETWORK_KEY=$(sed -n 's/^ *"applovinAppId": *"\([^"]*\)".*/\1/p' "$resources/VelkAdsSettings.json")
export ISLES_AD_NETWORK_KEY
start_host host
"$isles" --headless --seed 3 --clock 2026-06-03T12:00:00Z --frames 7440 --data-dir data \
  --services host/services.json --screenshot countdown.png > run.log 2>&1 || fail "the run failed (see $work/run.log)"
grep -q "Showing ads." run.log || fail "no interstitial was announced (see $work/run.log)"
[ -s countdown.png ] || fail "no screenshot"
kill -TERM "$pid"
wait "$pid" || fail "isles-services did not end cleanly"
pid=
echo "countdown shown: $work/countdown.png"
