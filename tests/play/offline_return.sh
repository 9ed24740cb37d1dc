#!/bin/sh
# Played folders reopened 1 day to ten years later: every start reaches play
# within a few times a normal start, the time away is counted as the offline
# rules give (up to a year), and reopening on the way (N/2, then N days) or
# twice at N leaves the board and its timers as one return does. A record
# date that does not read, or from 1900, counts no time away.
#   offline_return.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

# A player through the walk, and a new player a second in, whose last board
# slot waits for the swipe.
"$isles" --headless --seed 5 --clock 2026-06-01T12:00:00Z --input "$script" --frames 700 --data-dir walked \
  > walked.log 2>&1 || { echo "FAIL: the walked run failed (see $work/walked.log)"; exit 1; }
"$isles" --headless --seed 5 --clock 2026-06-01T12:00:00Z --frames 60 --data-dir new \
  > new.log 2>&1 || { echo "FAIL: the new player's run failed (see $work/new.log)"; exit 1; }

python3 - "$isles" <<'PY'
import datetime, json, re, shutil, sqlite3, subprocess, sys, time

isles = sys.argv[1]
failures = []
played = datetime.datetime(2026, 6, 1, 12, 0, 0)
YEAR = 365 * 86400
DAY = 86400

def start(folder, days):
    clock = (played + datetime.timedelta(days=days)).strftime("%Y-%m-%dT%H:%M:%SZ")
    log = f"{folder}-{days}.log"
    dump = f"{folder}-{days}.json"
    began = time.monotonic()
    with open(log, "w") as out:
        try:
            rc = subprocess.call([isles, "--headless", "--seed", "5", "--clock", clock, "--frames", "120",
                                  "--data-dir", folder, "--dump", dump], stdout=out, stderr=out, timeout=120)
        except subprocess.TimeoutExpired:
            rc = "timeout"
    took = time.monotonic() - began
    text = open(log, encoding="utf-8", errors="replace").read()
    try:
        meta = json.load(open(dump))
    except (OSError, ValueError):
        meta = []
    names = {k for e in meta for k in e}
    if rc != 0 or "Routine stopped with an error" in text or "PlayerLevel" not in names or "Warehouse" not in names:
        failures.append(f"{folder} at {days} days: did not reach play (rc {rc}, see {log})")
    return {"took": took, "log": text, "meta": meta, "world": world(folder)}

def world(folder):
    conn = sqlite3.connect(folder + "/gameDB")
    row = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("dv_world_main",)).fetchone()
    conn.close()
    return json.loads(row[0]) if row else {}

def away(run, scope):
    found = re.findall(r"Adding " + scope + r" offline time: ([0-9.e+-]+)", run["log"])
    return [float(v) for v in found]

def pet_gain(run):
    return [int(v) for v in re.findall(r"\[Pet Offline Collect\] Amount: (-?\d+)", run["log"])]

def board(run):
    plants = [o for o in run["world"].get("objects", []) if "ConfigId" in o and "Health" in o]
    grown = sum(1 for o in plants if "PlantReadyToCollect" in o)
    return {"plants": len(plants), "grown": grown}

def timers(run):
    out = {}
    for e in run["meta"]:
        for name in ("SeedRain", "DoubleSeed", "GiantBooster"):
            if name in e:
                out[name] = (e[name]["state"], e[name]["timer"])
    return out

def warehouse(run):
    for e in run["meta"]:
        if "Warehouse" in e:
            return e["Warehouse"]
    return {}

def close_timers(a, b, what):
    if a.keys() != b.keys():
        failures.append(f"{what}: boosters {sorted(a)} against {sorted(b)}")
        return
    for name in a:
        (sa, ta), (sb, tb) = a[name], b[name]
        if sa != sb or abs(ta - tb) > 60:
            failures.append(f"{what}: {name} {a[name]} against {b[name]}")

table = [1, 30, 190, 200, 365, 3650]
for base in ("walked", "new"):
    runs = {}
    for days in table:
        once = f"{base}-once-{days}"
        shutil.copytree(base, once)
        runs[days] = start(once, days)
        # Reopened twice at the same date: the second start finds no time away.
        again = f"{base}-again-{days}"
        shutil.copytree(once, again)
        second = start(again, days)
        halves = f"{base}-halves-{days}"
        shutil.copytree(base, halves)
        start(halves, days / 2)
        last = start(halves, days)
        r = runs[days]
        want = min(days * DAY, YEAR)
        for scope in ("world", "meta"):
            got = away(r, scope)
            if len(got) != 1 or abs(got[0] - want) > 60:
                failures.append(f"{once}: {scope} time away {got}, wanted about {want}")
            if away(second, scope):
                failures.append(f"{again}: a second start at the same date added {scope} time {away(second, scope)}")
        if board(second) != board(r) or timers(second) != timers(r) or warehouse(second) != warehouse(r):
            failures.append(f"{again}: reopened at the same date the state moved: {board(second)} {timers(second)}")
        if board(last) != board(r):
            failures.append(f"{halves}: the board {board(last)} against {board(r)} after one return")
        close_timers(timers(last), timers(r), halves)
        # Every plant on the board is grown after a day or more away.
        b = board(r)
        if b["plants"] == 0 or b["grown"] != b["plants"]:
            failures.append(f"{once}: {b['grown']} of {b['plants']} plants grown")
        # A pet's gain counts two hours at most: the same for every absence.
        if pet_gain(r) != pet_gain(runs[table[0]]):
            failures.append(f"{once}: pet gain {pet_gain(r)} against {pet_gain(runs[table[0]])} after a day")
    # Past a day the board and the boosters are full: the same for every absence.
    for days in table[1:]:
        if board(runs[days]) != board(runs[30]):
            failures.append(f"{base} at {days} days: the board {board(runs[days])} against {board(runs[30])}")
        close_timers(timers(runs[days]), timers(runs[30]), f"{base} at {days} days")
    # A hang guard, not a speed goal: generous against the one-day start.
    bound = max(8.0, 5 * runs[1]["took"])
    for days in table:
        print(f"{base}: {days} days away started and ran 120 frames in {runs[days]['took']:.2f} s")
        if runs[days]["took"] > bound:
            failures.append(f"{base} at {days} days: {runs[days]['took']:.1f} s against {runs[1]['took']:.1f} s for a day")

# A record date that does not read, or one from before any save, is no time
# away: nothing is caught up, and the start reaches play.
def put_date(folder, date):
    conn = sqlite3.connect(folder + "/gameDB")
    for key in ("dv_world_main", "meta_data"):
        record = json.loads(conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', (key,)).fetchone()[0])
        record["date"] = date
        conn.execute('UPDATE "DatabaseItem" SET "Data" = CAST(? AS TEXT) WHERE "Key" = ?', (json.dumps(record), key))
    conn.commit()
    conn.close()

for name, date in (("garbage", "garbage"), ("1900", "1900-01-01T00:00:00Z")):
    folder = f"walked-date-{name}"
    shutil.copytree("walked", folder)
    put_date(folder, date)
    run = start(folder, 30)
    for scope in ("world", "meta"):
        if away(run, scope):
            failures.append(f"{folder}: {scope} time away {away(run, scope)} from a date {date!r}")
    if pet_gain(run):
        failures.append(f"{folder}: a pet gain {pet_gain(run)} from a date {date!r}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
PY
