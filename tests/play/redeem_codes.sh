#!/bin/sh
# Redeem codes reach a new player, tutorial and all, through the links of
# isles-services: a code of the install's own link (--install-referrer) waits
# for the start-up, and the first completed order pays its gold and item once
# and shows them; a code the game does not know is refused for good; a direct
# link (--deep-link) is kept and left alone. No code reaches the game's log.
#   redeem_codes.sh ISLES_BINARY ISLES_SERVICES_BINARY INPUT_SCRIPT WORK_DIR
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
start_host host --panel-clock 2026-06-01T12:00:00Z

# An install link of the attribution server for CODE.
link() {
  python3 - host/services.json "$1" <<'PY'
import json, sys, urllib.request
attribution = json.load(open(sys.argv[1]))["attribution"]
parameters = {"deep_link_value": "redeem_code", "deep_link_sub1": "org.isles.game", "deep_link_sub2": sys.argv[2],
              "pid": "DeepLink", "c": "DeepLink"}
request = urllib.request.Request(attribution["url"] + "/v1/links", method="POST",
                                 data=json.dumps({"template": "isles", "parameters": parameters}).encode(),
                                 headers={"X-Dev-Key": attribution["dev_key"], "Content-Type": "application/json"})
print(json.load(urllib.request.urlopen(request))["link"])
PY
}
play() { # folder log [option ...]
  folder=$1
  out=$2
  shift 2
  "$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --input "$script" --frames 700 \
    --data-dir "$folder" --services host/services.json --dump "$out.json" "$@" > "$out.log" 2>&1 ||
    fail "the run $out failed (see $work/$out.log)"
}
# The game's own lines: the analytics handler echoes an event's fields, the
# code of a paid grant among them, as the collector gets it.
own_lines() { grep -v "Send Event =>" "$1" || true; }

# A code of the pool through the install's link.
play gift gift --install-referrer "$(link ISLESGIFT)"
grep -q "Redeem Code Received" gift.log || fail "the install's code never reached the game"
[ "$(grep -c "Validating redeem code" gift.log)" = 1 ] || fail "the code was not validated once"
grep -q "redeem_code_rewards_popup_open" gift.log || fail "the code's rewards popup did not open"
own_lines gift.log | grep -q ISLESGIFT && fail "the code is in the game's log"
# Played again over the folder: the claimed code pays nothing more.
play gift gift-again
grep -q "Validating redeem code" gift-again.log && fail "a claimed code was taken again"

# A code the pool does not list, and a direct link.
play unknown unknown --install-referrer "$(link NOSUCHCODE)"
grep -q "Invalid redeem code" unknown.log || fail "an unknown code was not refused"
play unknown unknown-again
grep -q "Validating redeem code" unknown-again.log && fail "a refused code was offered again"
play direct direct --deep-link \
  "https://isles.example.org/l?deep_link_value=redeem_code&deep_link_sub1=org.isles.game&deep_link_sub2=WELCOME&pid=DeepLink&c=DeepLink"
grep -q "IsDirectDeepLink: True, DeepLinkKey: redeem_code" direct.log || fail "the direct link never reached the game"
grep -q "Validating redeem code" direct.log && fail "a direct link's code was redeemed"
grep -q "redeem_code_rewards_popup_open" unknown.log direct.log && fail "a rewards popup opened for no reward"

kill -TERM "$pid"
wait "$pid" || fail "isles-services did not end cleanly"
pid=

python3 - <<'PY' || exit 1
import json, sys

def currencies(name):
    return {e["UniqueId"]["id"]: e["Currency"]["amount"]
            for e in json.load(open(name + ".json")) if "Currency" in e and "UniqueId" in e}

def items(name):
    return sorted(e["ConfigId"]["id"] for e in json.load(open(name + ".json"))
                  if "ConfigId" in e and "ItemType" in e)

gift, again, unknown, direct = (currencies(n) for n in ("gift", "gift-again", "unknown", "direct"))
# The same walk without a code pays what the unknown code's run got.
if gift["gold"] - unknown["gold"] != 1000: sys.exit("FAIL: the code paid %s gold" % (gift["gold"] - unknown["gold"]))
if direct["gold"] != unknown["gold"]: sys.exit("FAIL: the direct link's code paid")
# A new player's first unforced item is the first tool, whatever grants it.
if len(items("gift")) != len(items("unknown")) + 1: sys.exit("FAIL: the code paid no item: %s" % items("gift"))
if items("gift-again") != items("gift"): sys.exit("FAIL: the second run paid an item again")
if items("direct") != items("unknown"): sys.exit("FAIL: the direct link's code paid an item")

names = {}
for line in open("host/events.jsonl", encoding="utf-8"):
    event = json.loads(line)
    if event["destination"] == "event_sdk" and event["name"].startswith("redeem_code_"):
        names.setdefault(event["fields"].get("redeem_code"), []).append(
            (event["name"], event["fields"].get("is_validated")))
want = {"ISLESGIFT": ["redeem_code_received", "redeem_code_claimed"],
        "NOSUCHCODE": ["redeem_code_received", "redeem_code_validated"], "WELCOME": ["redeem_code_received"]}
for code, sent in want.items():
    got = [name for name, _ in names.get(code, [])]
    if sorted(got) != sorted(sent): sys.exit("FAIL: %s sent %s, not %s" % (code, got, sent))
refused = [v for n, v in names["NOSUCHCODE"] if n == "redeem_code_validated"]
if refused != ["False"]: sys.exit("FAIL: the unknown code was validated as %s" % refused)
PY
echo "redeem_codes: an install's code paid once after start-up and showed its rewards; others were refused or left"
