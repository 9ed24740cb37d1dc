#!/bin/sh
# A survey answered on the local panel's page comes back into the game as
# the page's completion link (--deep-link): a new player's first run (the
# tutorial on) syncs the published list; the page, filled for that player,
# shows the link; the next run over the same folder hands it in, the panel
# validates it and the game reports "survey_completed" without the link's
# proof; the same link again is already completed and asks the panel nothing.
#   survey_link.sh ISLES_BINARY ISLES_SERVICES_BINARY WORK_DIR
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
start_host host --test-hooks --panel-clock 2026-06-01T12:00:00Z
python3 - host/services.json <<'PY'
import json, sys, urllib.request
panel = json.load(open(sys.argv[1]))["panel"]
surveys = [{"id": "s-first", "app_id": "org.isles.game", "name": "First impressions", "key": "first_impressions",
            "velk_script_str": "#AddCurrency(\"currency\":\"diamond\",\"amount\":999)", "status": 1,
            "questions": [{"id": "q1", "survey_id": "s-first", "type": 0, "text": "How do you like the islands?",
                           "order": 1}]}]
request = urllib.request.Request(panel["url"] + "/test/surveys", data=json.dumps(surveys).encode(), method="POST")
urllib.request.urlopen(request).read()
PY
play() { # log [option ...]
  out=$1
  shift
  "$isles" --headless --seed 5 --clock 2026-06-01T12:00:00Z --frames 240 --data-dir player \
    --services host/services.json "$@" > "$out.log" 2>&1 || fail "the run $out failed (see $work/$out.log)"
}

play first
grep -q "Surveys Synced Successfully" first.log || fail "the first run did not sync the surveys"
user=$(sed -n 's/.*User id => \([^ ]*\) .*/\1/p' first.log | head -n 1)
attribution=$(sed -n "s/.*the install's attribution id is \([0-9a-f]*\).*/\1/p" first.log | head -n 1)
[ -n "$user" ] && [ -n "$attribution" ] || fail "the first run named no user or attribution id"

# The player's page, filled in; its completion link.
link=$(python3 - host/services.json "$user" "$attribution" <<'PY'
import html, json, re, sys, urllib.request
panel = json.load(open(sys.argv[1]))["panel"]
page = urllib.request.urlopen(urllib.request.Request(
    "%s/surveys/fill/s-first/%s/%s" % (panel["url"], sys.argv[2], sys.argv[3]), data=b"q1=Lovely", method="POST"))
found = re.search(r'id="completion" href="([^"]*)"', page.read().decode())
print(html.unescape(found.group(1)) if found else "")
PY
)
[ -n "$link" ] || fail "the filled page shows no completion link"

play second --deep-link "$link"
grep -q "Survey completion is valid" second.log || fail "the completion link was not validated"
signature=$(printf '%s' "$link" | sed -n 's/.*deep_link_sub6=\([0-9a-f]*\).*/\1/p')
token=$(printf '%s' "$link" | sed -n 's/.*deep_link_sub5=\([0-9a-f]*\).*/\1/p')
[ -n "$signature" ] && [ -n "$token" ] || fail "the link carries no proof"
play third --deep-link "$link"
grep -q "Survey is already completed" third.log || fail "the same link again was not already completed"
grep -q -e "$signature" -e "$token" first.log second.log third.log && fail "the link's proof is in the game's log"

kill -TERM "$pid"
wait "$pid" || fail "isles-services did not end cleanly"
pid=
python3 - host/events.jsonl "$signature" "$token" <<'PY' || exit 1
import json, sys
completed = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
completed = [e for e in completed if e["destination"] == "event_sdk" and e["name"] == "survey_completed"]
if len(completed) != 1: sys.exit("FAIL: %d survey_completed events" % len(completed))
fields = completed[0]["fields"]
if fields.get("survey_id") != "s-first" or fields.get("is_validated") != "True":
    sys.exit("FAIL: survey_completed was %s" % fields)
if sys.argv[2] in json.dumps(fields) or sys.argv[3] in json.dumps(fields):
    sys.exit("FAIL: survey_completed carries the link's proof")
PY
echo "survey_link: a survey answered on the panel's page was validated once through its link"
