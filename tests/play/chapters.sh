#!/bin/sh
# A new player's way into the story, from a fresh folder with the tutorial
# on: the hero walks the board (the joystick moves of WALK_SCRIPT) and the
# taps fill orders, the swipe and upgrade flows are followed as they point,
# and the xp brings level 2, whose reward holds the first star. Continue on
# the level-up popup, then the Islands button and Leave; on the map the
# tutorial's word is read, and the map panel's Story button opens the
# chapter's home page. Its Tasks button lists the chapter's open task, whose
# row pays the star; the path is restored, its dialogue read and the gold
# claimed. Pictures of the map panel with the camp's points, of the home
# page and of the restored path; the chapter's record holds the paid task,
# and the same seed and clock play it the same way twice.
#   chapters.sh ISLES_BINARY WALK_SCRIPT WORK_DIR
set -eu
isles=$1
walk=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

python3 - "$walk" input.json <<'PY' || fail "could not write the taps"
import json, sys
swipe = [e for e in json.load(open(sys.argv[1]))["events"] if e["type"] != "tap"]
start = swipe[0]["frame"]
events = [dict(e) for e in swipe]
def tap(frame, x, y):
    events.append({"frame": frame, "type": "tap", "x": x, "y": y})
tap(450, 85, 180)     # the first order pays the gold the upgrade flow waits for
tap(530, 59, 907)     # the flow's hand: Upgrades
tap(620, 144, 582)    # the raspberry's upgrade
tap(680, 502, 118)    # the upgrades popup's close
frame = 720
cards = [85, 245, 405]
while frame < 2600:   # walk the board, then fill the orders it paid for
    for e in swipe:
        events.append(dict(e, frame=frame + e["frame"] - start))
    frame += 280
    for i in range(9):
        if frame <= 2600:
            tap(frame, cards[i % 3], 180)
        frame += 25
    frame += 20
tap(2680, 270, 701)   # level 2: Continue
tap(2800, 480, 907)   # Islands
tap(2870, 170, 550)   # Leave
tap(3160, 270, 510)   # the map's tutorial word: Next
tap(3220, 464, 918)   # the map panel's Story
tap(3520, 473, 813)   # the chapter bar's Tasks
tap(3620, 435, 302)   # the first row's price: one star
for f in (4010, 4100, 4190):
    tap(f, 466, 354)  # the dialogue's lines
for f in (4350, 4440):
    tap(f, 270, 640)  # the reward chest: open, claim
events.sort(key=lambda e: e["frame"])
json.dump({"events": events}, open(sys.argv[2], "w"))
PY

run() { # name frames [more arguments]
  name=$1
  frames=$2
  shift 2
  "$isles" --headless --seed 11 --clock 2026-06-01T12:00:00Z --input input.json --frames "$frames" \
    --data-dir "$name" "$@" > "$name.log" 2>&1 || fail "the run $name failed (see $work/$name.log)"
}
run map 3210 --screenshot map.png
run home 3500 --screenshot home.png --dump home.json
run restored 4700 --screenshot restored.png --dump restored.json
run again 4700 --dump again.json
cmp -s restored.json again.json || fail "two runs with the same seed, clock and taps dumped different states"

python3 - <<'PY' || fail "the way into the story (see $work)"
import json, sqlite3, sys

def currencies(path):
    return {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in json.load(open(path))
            if "Currency" in e and "UniqueId" in e}

faults = []
home, restored = currencies("home.json"), currencies("restored.json")
level = [e["PlayerLevel"]["currentLevel"] for e in json.load(open("home.json")) if "PlayerLevel" in e]
if level != [2]:
    faults.append(f"the player is at level {level}, not 2")
if home.get("star") != 1:
    faults.append(f"{home.get('star')} stars on the home page, not the one level 2 gave")
if restored.get("star") != 0:
    faults.append(f"{restored.get('star')} stars after the path, not the one spent")
row = sqlite3.connect("restored/gameDB").execute(
    "SELECT Data FROM DatabaseItem WHERE Key = 'chapter_1'").fetchone()
record = json.loads(row[0]) if row else {}
if record.get("unlockeds") != ["clear_path"] or sorted(record.get("unlockables", [])) != ["fix_bridge", "raise_hut"]:
    faults.append(f"the chapter's record: {record}")
if sqlite3.connect("home/gameDB").execute("SELECT 1 FROM DatabaseItem WHERE Key = 'chapter_1'").fetchone():
    faults.append("a chapter record before any task was paid")
for log in ("map.log", "home.log", "restored.log"):
    for line in open(log, errors="replace"):
        if line.startswith("E "):
            faults.append(f"{log}: {line.strip()}")
if faults:
    print("; ".join(faults))
    sys.exit(1)
PY

# The pictures: the map panel's camp strip (its points bar and the Story
# button), the chapter bar over the home page's navigation, and the path's
# soil where its pay widget stood.
python3 - "$(dirname "$0")" <<'PY' || fail "the pictures (see $work)"
import os, sys
sys.path.insert(0, os.path.abspath(sys.argv[1]))
import png

def count(px, box, rgb, tolerance):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if all(abs(c - w) <= tolerance for c, w in zip(px(x, y), rgb)))

faults = []
shots = {name: png.read(name + ".png") for name in ("map", "home", "restored")}
for name, box, rgb, what in [
        ("map", (90, 850, 440, 885), (20, 37, 47), "the camp's points bar"),
        ("map", (404, 892, 524, 944), (123, 95, 176), "the Story button"),
        ("home", (8, 780, 532, 846), (59, 42, 26), "the chapter bar"),
        ("home", (420, 786, 526, 840), (46, 158, 91), "the Tasks button"),
        ("restored", (240, 670, 300, 700), (160, 112, 66), "the path's soil")]:
    if count(shots[name], box, rgb, 24) < 100:
        faults.append(f"{name}.png: no {what}")
if faults:
    print("; ".join(faults))
    sys.exit(1)
PY
echo "the story reached from the map, the first star earned at level 2 and paid for the path"
