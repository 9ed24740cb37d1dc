#!/bin/sh
# Every install gets a cloud account at its first start, on the local cloud:
# two headless runs over one data folder keep one uid, a fresh folder gets
# another, and the cloud lists both. The session file is its owner's alone
# and holds no password.
#   cloud_account.sh ISLES_BINARY ISLES_SERVICES_BINARY WORK_DIR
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

run() {
  "$isles" --headless --seed 1 --frames 240 --data-dir "$1" --services host/services.json > "$2.log" 2>&1 ||
    fail "the run $2 failed: $(tail -n 5 "$2.log")"
}
uid_of() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["user"]["uid"])' "$1/cloud_session.json"
}

run first first
[ -f first/cloud_session.json ] || fail "the first run kept no session (see $work/first.log)"
[ "$(stat -c %a first/cloud_session.json)" = 600 ] || fail "the session file is not the owner's alone"
one=$(uid_of first)
grep -q "Firebase UserIsNull: True" first.log || fail "the first run did not start without a user"
run first again
[ "$(uid_of first)" = "$one" ] || fail "the second run of one folder changed the uid"
grep -q "Firebase UserIsNull: False. UserId: $one" again.log || fail "the second run did not find its user"
run fresh fresh
two=$(uid_of fresh)
[ "$two" != "$one" ] || fail "a fresh folder got the same uid"

python3 - host/services.json "$one" "$two" <<'PY' || fail "the cloud does not list both accounts"
import json, sys, urllib.request
services = json.load(open(sys.argv[1]))["cloud"]
users = json.load(urllib.request.urlopen(services["url"] + "/test/accounts/users"))
uids = sorted(user["uid"] for user in users)
assert uids == sorted(sys.argv[2:]), uids
counts = json.load(urllib.request.urlopen(services["url"] + "/test/counts"))
assert counts.get("accounts/sign_up") == 2, counts
PY
[ "$(stat -c %a host/cloud/accounts.json)" = 600 ] || fail "the accounts file is not the owner's alone"
echo "cloud account: one uid per install, two installs listed"
