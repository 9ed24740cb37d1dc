#!/bin/sh
# The pirate ship as a level-5 player installed the day before meets it: the
# taps close the start-up popups, the player is segmented on entering the
# island, and after two minutes of play the ship sails in with the segment's
# offer. The first picture shows it at its berth right of the island with its
# time label; then the hero walks to it, stops, and the offer's popup opens
# with its discount and its dark border. The dump holds the offer, the day it
# came and the popup's note of the showing.
#   pirate_ship.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

mkdir -p start && echo '{"tutorial_disabled": 1}' > start/prefs.json
"$isles" --headless --seed 7 --clock 2026-01-04T09:00:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB "$here" <<'PY' || fail "could not prepare the level-5 save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
meta["playerLevel"] = 5
sys.path.insert(0, sys.argv[2])
import offers
offers.settle(meta, "2026-01-05T09:00:00Z")
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY
cp -r start berth
"$isles" --headless --seed 7 --clock 2026-01-05T09:00:00Z --input "$script" --frames 7640 --data-dir berth \
  --screenshot berth.png > berth.log 2>&1 || fail "the berth run failed (see $work/berth.log)"
"$isles" --headless --seed 7 --clock 2026-01-05T09:00:00Z --input "$script" --frames 7780 --data-dir start \
  --screenshot popup.png --dump pirate.json > pirate.log 2>&1 || fail "the run failed (see $work/pirate.log)"

python3 - pirate.json berth.png popup.png "$here" <<'PY' || fail "the run's outcome (see $work/pirate.log)"
import json, sys
sys.path.insert(0, sys.argv[4])
import png
entities = json.load(open(sys.argv[1]))
offers = [e["PirateOffer"] for e in entities if "PirateOffer" in e]
stats = [e["Stats"]["data"] for e in entities if "Stats" in e][0]
got = ([o["offer"] for o in offers], stats["lastPirateOfferDate"], stats["lastPirateOffers"])
want = (["dv_iap_pirate_offer_welcome"], "2026-01-05T00:00:00Z", ["dv_iap_pirate_offer_welcome"])
if got != want:
    print("offers, last date, last offers:", got, "wanted", want)
    sys.exit(1)
# The pirate offer popup itself opened: it notes the showing of the offer.
if stats.get("lastPirateOfferPopupDate") != offers[0]["expireDate"]:
    print("popup date", stats.get("lastPirateOfferPopupDate"), "wanted", offers[0]["expireDate"])
    sys.exit(1)

# The segment offer's gold sails right of the island, the label's brown panel
# above them, and the popup's cream card once the hero stood at the ship.
checks = [(sys.argv[2], "sails", (255, 200, 60), 12, (340, 440, 540, 580), 2000),
          (sys.argv[2], "label", (90, 58, 34), 16, (400, 400, 540, 450), 1000),
          (sys.argv[3], "popup", (243, 231, 200), 12, (40, 320, 500, 640), 40000),
          (sys.argv[3], "border", (59, 42, 26), 12, (0, 0, 540, 960), 1500)]
for path, name, rgb, tolerance, box, least in checks:
    n = png.count(png.read(path), rgb, tolerance, box)
    if n < least:
        print(name, "has", n, "pixels, wanted at least", least)
        sys.exit(1)
PY
echo "ok"
