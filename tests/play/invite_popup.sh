#!/bin/sh
# The invite popup as a level-5 player opens it: entering the home island
# shows the egg hunt, the dungeon trail and the weekly chain, which the taps
# close; then the currency panel's Invite button opens the popup. Nobody
# joined yet: the track shows counts 1 to 5, the rewards at 1, 3 and 5 (the
# last as the grand reward) not yet claimable, and the Share link button.
# The dump holds the date the popup was seen.
#   invite_popup.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

# A player past the tutorial: it is turned off from the first start on.
mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 5 --clock 2026-01-01T08:55:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB <<'PY' || fail "could not prepare the level-5 save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 5
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

"$isles" --headless --seed 5 --clock 2026-01-01T09:00:00Z --input "$script" --frames 600 --data-dir start \
  --screenshot invite.png --dump invite.json > invite.log 2>&1 || fail "the run failed (see $work/invite.log)"
[ -s invite.png ] || fail "no picture of the invite popup"

python3 - invite.json invite.png "$here" <<'PY' || fail "the run's outcome (see $work/invite.log)"
import json, sys
sys.path.insert(0, sys.argv[3])
import png
stats = [e["Stats"] for e in json.load(open(sys.argv[1])) if "Stats" in e]
data = stats[0].get("data", stats[0]) if stats else {}
if not str(data.get("lastInvitePopupDate", "")).startswith("2026-01-01T09:00") or data.get("lastInvitePopupCount") != 0:
    print("the popup's showing was not noted:", data)
    sys.exit(1)

# The popup's cream card, the grand reward's gold row and the blue share button.
checks = [("card", (243, 231, 200), 10, (40, 130, 500, 830), 40000),
          ("grand reward", (247, 215, 116), 10, (55, 535, 485, 610), 8000),
          ("share button", (41, 128, 185), 10, (155, 768, 385, 810), 6000)]
for name, rgb, tolerance, box, least in checks:
    n = png.count(png.read(sys.argv[2]), rgb, tolerance, box)
    if n < least:
        print("too little of the", name, "in the picture:", n, "wanted at least", least)
        sys.exit(1)
PY
echo "the invite popup opened from the currency panel with its reward track"
