#!/bin/sh
# The device's platform games account signs in when start-up completes, and
# the social account the SDK starts with is picked up; without an account,
# or offline, the platform sign-in fails and nothing asks the platform. The
# platform stand-in's state is its owner's alone.
#   platform_signin.sh ISLES_BINARY ISLES_SERVICES_BINARY WORK_DIR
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
start_host host --test-hooks
counts() {
  python3 - host/services.json <<'PY'
import json, sys, urllib.request
url = json.load(open(sys.argv[1]))["platform"]["url"]
counts = json.load(urllib.request.urlopen(url + "/test/counts"))
print(counts.get("games/authenticate", 0))
PY
}

"$isles" --headless --seed 1 --frames 240 --data-dir signed --services host/services.json \
  --platform-account ada --social-account "Ada Lovelace" > signed.log 2>&1 || fail "the run failed: $(tail -n 5 signed.log)"
grep -q "Local Authenticate succeeded" signed.log || fail "the platform account did not sign in"
grep -q "AUTH: InvokeOnSocialSignIn GooglePlay Success" signed.log || fail "no platform sign-in result"
grep -q "AUTH: InvokeOnSocialSignIn Facebook Success" signed.log || fail "the social account was not picked up"
[ "$(counts)" = 1 ] || fail "the platform was asked $(counts) times, not once"
[ "$(stat -c %a host/platform/state.json)" = 600 ] || fail "the platform's state is not the owner's alone"

"$isles" --headless --seed 1 --frames 240 --data-dir none --services host/services.json > none.log 2>&1 ||
  fail "the run without accounts failed: $(tail -n 5 none.log)"
grep -q "AUTH: InvokeOnSocialSignIn GooglePlay Failed" none.log || fail "without an account the sign-in did not fail"
grep -q "User not logged in to Facebook before." none.log || fail "the social SDK did not start logged out"

"$isles" --headless --seed 1 --frames 240 --data-dir offline --services host/services.json --offline \
  --platform-account ada > offline.log 2>&1 || fail "the offline run failed: $(tail -n 5 offline.log)"
grep -q "AUTH: InvokeOnSocialSignIn GooglePlay Failed" offline.log || fail "offline, the sign-in did not fail"
[ "$(counts)" = 1 ] || fail "offline, the platform was asked"
echo "platform sign-in: signed in with the device's accounts, failed without them and offline"
