#!/bin/sh
# The settings popup as a new player opens it, the tutorial on: the currency
# panel's menu button opens the menu, whose Settings entry opens the popup
# over the local services. The picture shows the cream card with its
# switches, the account area's blue sync and green save-progress buttons and
# the build line.
#   settings.sh ISLES_BINARY ISLES_SERVICES_BINARY SCRIPT WORK_DIR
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

"$isles" --headless --seed 3 --clock 2026-01-01T09:00:00Z --input "$script" --frames 200 --data-dir data \
  --services host/services.json --screenshot settings.png > settings.log 2>&1 ||
  fail "the run failed (see $work/settings.log)"
[ -s settings.png ] || fail "no picture of the settings popup"

python3 - settings.png "$here" <<'PY' || fail "the picture (see $work/settings.png)"
import sys
sys.path.insert(0, sys.argv[2])
import png
picture = png.read(sys.argv[1])
checks = [("card", (243, 231, 200), 10, (30, 40, 510, 920), 150000),
          ("sync button", (59, 125, 216), 10, (60, 480, 270, 530), 6000),
          ("save-progress button", (46, 158, 91), 10, (115, 530, 425, 585), 10000),
          ("switched-on switches", (76, 217, 100), 12, (395, 105, 495, 245), 6000)]
for name, rgb, tolerance, box, least in checks:
    n = png.count(picture, rgb, tolerance, box)
    if n < least:
        print("too little of the", name, "in the picture:", n, "wanted at least", least)
        sys.exit(1)
PY
echo "the settings popup opened from the currency panel's menu"
