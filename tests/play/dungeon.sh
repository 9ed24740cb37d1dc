#!/bin/sh
# A dungeon run as a level-5 player plays it: the folder has the dungeon
# unlocked, the day's free ticket and one bought. The scripted taps open the
# start popup from the side column's dungeon button and enter; the joystick
# moves the hero while it shoots the waves down; after the win the claim
# takes the backpack home. Pictures mid-fight and of the completed popup;
# the dump holds the next dungeon level, the free ticket spent (the bought
# one kept) and the gold paid; two runs repeat byte for byte.
#   dungeon.sh ISLES_BINARY SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

"$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --frames 300 --data-dir start > start.log 2>&1 ||
  fail "the first run failed (see $work/start.log)"
python3 - start/gameDB <<'PY' || fail "could not prepare the level-5 save"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
for entity in meta["currencies"]:
    if entity["UniqueId"]["id"] == "dungeon_ticket":
        entity["Currency"]["amount"] = 1.0
meta["playerLevel"] = 5
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop", "Dungeon"]
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
PY

run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  rm -rf "$name" && cp -r start "$name"
  "$isles" --headless --seed 3 --clock 2026-06-01T12:05:00Z --input "$script" --frames "$frames" \
    --data-dir "$name" "$@" > "$name.log" 2>&1 || fail "the run $name failed (see $work/$name.log)"
}
run fight 560 --screenshot fight.png
run won 1800 --screenshot won.png
run home 1900 --dump a.json
run again 1900 --dump b.json
for picture in fight won; do [ -s "$picture.png" ] || fail "no picture $picture"; done
cmp -s a.json b.json || fail "two runs from the same folder dumped different states"

python3 - a.json fight.png won.png <<'PY' || fail "the run's outcome (see $work/home.log)"
import json, struct, sys, zlib
entities = json.load(open(sys.argv[1]))
amounts = {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in entities if "Currency" in e and "UniqueId" in e}
level = [e["DungeonProgression"]["currentLevel"] for e in entities if "DungeonProgression" in e]
ticket = [e["DungeonTicket"]["hasFree"] for e in entities if "DungeonTicket" in e]
back = [e for e in entities if "BackFromDungeon" in e]
# 100 gold, the level's 100 on the win and the backpack's 15 on the claim.
got = (level, ticket, amounts.get("dungeon_ticket"), amounts.get("gold"), len(back))
want = ([2], [False], 1.0, 215.0, 0)
if got != want:
    print("level, free ticket, tickets, gold, return records:", got, "wanted", want)
    sys.exit(1)

def pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, "RGBA pictures only"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, rows

def count(path, rgb, tolerance=12):
    width, rows = pixels(path)
    n = 0
    for row in rows:
        for x in range(width):
            if all(abs(row[x * 4 + k] - rgb[k]) <= tolerance for k in range(3)):
                n += 1
    return n

# Mid-fight: the hero's green bar and an enemy's red one (under the joystick's
# veil); after the win, the popup's cream card.
if count(sys.argv[2], (90, 209, 90), 6) < 200 or count(sys.argv[2], (232, 129, 121), 6) < 60:
    print("no health bars mid-fight")
    sys.exit(1)
if count(sys.argv[3], (245, 232, 200), 16) < 20000:
    print("no completed popup after the win")
    sys.exit(1)
PY
echo "a dungeon level won from the side column and its backpack claimed at home"
