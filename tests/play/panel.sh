#!/bin/sh
# A new install started with isles-services registers with the panel's
# tests, stores its place and loads its variant's configuration key; the
# second start over the same folder sends nothing. The panel's files are its
# owner's alone.
#   panel.sh ISLES_BINARY ISLES_SERVICES_BINARY WORK_DIR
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
# The panel's clock where a headless run's starts.
start_host host --test-hooks --panel-clock 2026-01-01T00:00:00Z
python3 - host/services.json <<'PY'
import json, sys, urllib.request
panel = json.load(open(sys.argv[1]))["panel"]
seed = [{"id": "t1", "app_id": "org.isles.game", "name": "order test", "key": "dv-order-test-2",
         "test_percent": 100, "status": 1, "data": {"data-test": True},
         "variants": [{"id": "v1", "key": "dv-ot2-totems", "percentage": 100, "data": {"variant-key": "totems"}}]}]
request = urllib.request.Request(panel["url"] + "/test/seed", data=json.dumps(seed).encode(), method="POST")
urllib.request.urlopen(request).read()
PY
[ "$(stat -c %a host/panel/abtests.json)" = 600 ] || fail "the seed is not the owner's alone"

"$isles" --headless --seed 1 --frames 240 --data-dir player --services host/services.json > first.log 2>&1 ||
  fail "the first run failed: $(tail -n 5 first.log)"
grep -q "Registered Abtest Key:dv-order-test-2  Variant Key: dv-ot2-totems" first.log || fail "no registration in the first run"
grep -q "Variant List: totems" first.log || fail "the variant's key did not reach the configuration"
python3 - host <<'PY' || exit 1
import json, sys
dir = sys.argv[1]
lines = [json.loads(l) for l in open(dir + "/panel/registrations.jsonl")]
if len(lines) != 1: sys.exit("FAIL: %d registrations after the first run" % len(lines))
body = lines[0]
want = {"is_first_install": True, "app_version": "0.1.0", "app_version_numeric": 10000, "is_new_install": True}
if body["bundle_id"] != "org.isles.game" or body["user_data"] != want or not body["user_id"]:
    sys.exit("FAIL: the registration was %s" % json.dumps(body))
placed = json.load(open(dir + "/panel/participants.json"))[body["user_id"]]
if placed["dv-order-test-2"]["variant"]["key"] != "dv-ot2-totems": sys.exit("FAIL: the panel placed %s" % placed)
events = [json.loads(l) for l in open(dir + "/events.jsonl")]
entered = [e for e in events if e["name"] == "crm_test_enter"]
if not entered or entered[0]["fields"].get("variant_key") != "dv-ot2-totems":
    sys.exit("FAIL: no crm_test_enter for the variant")
PY
[ "$(stat -c %a host/panel/participants.json)" = 600 ] || fail "the participants are not the owner's alone"
grep -qF "$(python3 -c 'import json;print(json.load(open("host/services.json"))["panel"]["key"])')" first.log &&
  fail "the panel key is in the game's log"

"$isles" --headless --seed 1 --frames 120 --data-dir player --services host/services.json > second.log 2>&1 ||
  fail "the second run failed: $(tail -n 5 second.log)"
[ "$(wc -l < host/panel/registrations.jsonl)" = 1 ] || fail "the second start registered again"
grep -q "Variant List: totems" second.log || fail "the second start lost the stored variant"
echo "panel: a new install registered once and kept its variant"
