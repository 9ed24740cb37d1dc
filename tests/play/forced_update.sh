#!/bin/sh
# A minimum version raised at the local cloud brings the "Update required"
# popup in a headless run, and a tap on its button closes it on the way to
# the store page; the cloud's state files are its owner's alone.
#   forced_update.sh ISLES_BINARY ISLES_SERVICES_BINARY WORK_DIR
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
python3 - host/services.json <<'PY'
import json, sys, urllib.request
url = json.load(open(sys.argv[1]))["cloud"]["url"]
body = json.dumps({"prod_android_min_version": "9.0"}).encode()
urllib.request.urlopen(urllib.request.Request(url + "/test/template", data=body, method="POST")).read()
PY
[ "$(stat -c %a host/cloud/remote_config.json)" = 600 ] || fail "the template is not the owner's alone"

"$isles" --headless --seed 1 --frames 240 --data-dir shown --services host/services.json --screenshot u.png > shown.log 2>&1 ||
  fail "the run failed: $(tail -n 5 shown.log)"
grep -q "Forced Update MinVersion: 9.0, AppVersion: 0.1.0" shown.log || fail "no forced-update check in the run"
[ -s u.png ] || fail "no screenshot"
grep -q "Quiting the application" shown.log && fail "the popup closed without a tap"

# The popup's button, at its place on the default screen.
echo '{"events": [{"frame": 200, "type": "tap", "x": 270, "y": 597}]}' > tap.json
"$isles" --headless --seed 1 --frames 240 --data-dir tapped --services host/services.json --input tap.json > tapped.log 2>&1 ||
  fail "the tapped run failed: $(tail -n 5 tapped.log)"
grep -q "Quiting the application..." tapped.log || fail "the tap did not close the popup"
grep -q "The store page is not set" tapped.log && fail "the store page was not opened"
echo "forced update: popup shown and closed towards the store page"
