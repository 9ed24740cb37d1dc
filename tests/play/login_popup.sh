#!/bin/sh
# The account screen as a new player opens it, with the tutorial on: the
# HUD's menu button, then its account entry. The run signs in anonymously on
# the local cloud; the screen shows the user line and the three sign-in
# kinds, each with its login and link buttons. (Reading the drawn uid is the
# in-process case LoginPopupPlay.)
#   login_popup.sh ISLES_BINARY ISLES_SERVICES_BINARY SCRIPT WORK_DIR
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
start_host host

"$isles" --headless --seed 1 --frames 200 --data-dir game --services host/services.json --input "$script" \
  --screenshot l.png > login.log 2>&1 || fail "the run failed (see $work/login.log)"
[ -s l.png ] || fail "no picture of the account screen"
[ -f game/cloud_session.json ] || fail "the run kept no cloud session (see $work/login.log)"

python3 - l.png "$here" <<'PY' || fail "the account screen's picture (see $work/l.png)"
import sys
sys.path.insert(0, sys.argv[2])
import png
image = png.read(sys.argv[1])
# The cream card and the three blue link buttons, one per sign-in kind.
checks = [("card", (243, 231, 200), 10, (40, 140, 500, 820), 100000)]
for i, top in enumerate((318, 418, 518)):
    checks.append(("link button %d" % (i + 1), (41, 128, 185), 10, (210, top + 4, 330, top + 36), 2000))
for name, rgb, tolerance, box, least in checks:
    n = png.count(image, rgb, tolerance, box)
    if n < least:
        print("too little of the", name, "in the picture:", n, "wanted at least", least)
        sys.exit(1)
PY
echo "the account screen opened from the HUD's menu with its three sign-in kinds"
