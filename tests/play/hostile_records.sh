#!/bin/sh
# One record at a time spoiled in a played data folder: the next start
# reaches play (the map and the road board open, for their records), the
# stored bytes are kept aside exactly, one error line names the record, and
# a second start neither loses nor rewrites the copy. The same faults with
# the database file read-only: play goes on, the file is left byte for byte
# as it was, and one line says progress is not saved.
#   hostile_records.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"

"$isles" --headless --seed 5 --clock 2026-06-01T12:00:00Z --input "$script" --frames 700 --data-dir played \
  > played.log 2>&1 || { echo "FAIL: the played run failed (see $work/played.log)"; exit 1; }

# A second played folder for the map's and the road board's records, as
# road_board.sh and map.sh reach them: a player past the tutorial, given five
# dice, enters the road board from the level's popup and rolls, then sails to
# the map.
mkdir -p travelled && echo '{"tutorial_disabled": 1}' > travelled/prefs.json
"$isles" --headless --seed 11 --frames 300 --data-dir travelled > travelled-start.log 2>&1 ||
  { echo "FAIL: the first travelled run failed (see $work/travelled-start.log)"; exit 1; }
python3 "$here/give_dice.py" travelled/gameDB 5 || { echo "FAIL: could not give the travelled player dice"; exit 1; }
for trip in road_board:700 map:410; do
  "$isles" --headless --seed 3 --input "$here/${trip%:*}.json" --frames "${trip#*:}" --data-dir travelled \
    > "travelled-${trip%:*}.log" 2>&1 || { echo "FAIL: the travelled ${trip%:*} run failed"; exit 1; }
done

python3 - "$isles" "$here" <<'PY'
import base64, json, os, shutil, sqlite3, subprocess, sys

isles, here = sys.argv[1:3]
failures = []

def db(folder):
    conn = sqlite3.connect(os.path.join(folder, "gameDB"))
    conn.text_factory = bytes
    return conn

def row(folder, key):
    with db(folder) as conn:
        r = conn.execute('SELECT "Data", "Date", "Version" FROM "DatabaseItem" WHERE "Key" = ?', (key,)).fetchone()
    conn.close()
    return r

def put(folder, key, data):
    conn = db(folder)
    date, version = row(folder, "meta_data")[1:]
    conn.execute('INSERT OR REPLACE INTO "DatabaseItem" VALUES (?, CAST(? AS TEXT), ?, ?)', (key, data, date, version))
    conn.commit()
    conn.close()

# The played folder a record comes from, and the start that reads it with
# what shows it was read: the island's records at every start, the map's and
# the road board's only when they open.
def played_folder(key):
    return "travelled" if key in ("map_data", "road_board_data") else "played"

def start(folder, key, name):
    if key == "map_data":
        return run(folder, name, ["--input", os.path.join(here, "map.json"), "--frames", "410"], "MapGameState")
    if key == "road_board_data":
        return run(folder, name, ["--input", os.path.join(here, "road_board.json"), "--frames", "700"],
                   "RoadBoardGameState")
    return run(folder, name, ["--clock", "2026-06-01T12:00:00Z", "--frames", "120"])

def run(folder, name, arguments, state=None):
    log = folder + "-" + name + ".log"
    with open(log, "w") as out:
        rc = subprocess.call([isles, "--headless", "--seed", "5", *arguments, "--data-dir", folder,
                              "--dump", folder + "-" + name + ".json"], stdout=out, stderr=out)
    text = open(log, encoding="utf-8", errors="replace").read()
    dump = open(folder + "-" + name + ".json").read() if os.path.exists(folder + "-" + name + ".json") else ""
    # Play: the start-up ran through, the player stands and the island was
    # entered (its warehouse), or the state that reads the record was.
    entered = '"Warehouse"' in dump if state is None else any(
        "Entered Entity" in line and state in line for line in text.splitlines())
    if rc != 0 or "Routine stopped with an error" in text or '"PlayerLevel"' not in dump or not entered:
        failures.append(f"{folder} {name}: did not reach play (see {log})")
    return text

def stored(key):
    kept = row(played_folder(key), key)
    if kept is None:
        sys.exit(f"FAIL: the played runs left no {key} (see {played_folder(key)}*.log)")
    return kept[0]

def without_version(text):
    record = json.loads(text)
    record.pop("appVersion", None)
    return json.dumps(record).encode()

def with_version(text, version):
    record = json.loads(text)
    record["appVersion"] = version
    return json.dumps(record).encode()

faults = [
    ("not-utf8", lambda t: b"\xff\xfe"),
    ("bad-utf8-in-a-string", lambda t: b'{"note":"\xc3\x28",' + t.lstrip()[1:]),
    ("null", lambda t: b"null"),
    ("array", lambda t: b"[1,2]"),
    ("no-version", without_version),
    ("version-x.y", lambda t: with_version(t, "x.y")),
    ("nested-100000-deep", lambda t: b"[" * 100000 + b"]" * 100000),
]

def spoil(folder, key, data):
    shutil.copytree(played_folder(key), folder)
    put(folder, key, data)

def utf8(data):
    try:
        data.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False

def kept_bytes(copy, original):
    return copy if utf8(original) else base64.b64decode(json.loads(copy)["base64"])

for key in ["meta_data", "dv_world_main", "map_data", "road_board_data", "tutorial"]:
    for name, fault in faults:
        data = fault(stored(key))
        folder = f"{key}-{name}"
        spoil(folder, key, data)
        text = start(folder, key, "first")
        longest = max(len(l.encode()) for l in text.splitlines())
        if longest > 400:
            failures.append(f"{folder}: a log line of {longest} bytes quotes the record")
        copy = row(folder, key + ".corrupt")
        if copy is None:
            failures.append(f"{folder}: nothing kept as {key}.corrupt")
            continue
        if kept_bytes(copy[0], data) != data:
            failures.append(f"{folder}: {key}.corrupt does not hold the stored bytes")
        # The crash reporter's copy is an information line; the error is the save's own.
        lines = [l for l in text.splitlines()
                 if l.startswith("E ") and f"The save record {key} (" in l and "does not read" in l]
        if len(lines) != 1:
            failures.append(f"{folder}: {len(lines)} error lines name {key}, not one")
        start(folder, key, "second")
        if row(folder, key + ".corrupt") != copy or row(folder, key + ".corrupt2") is not None:
            failures.append(f"{folder}: the second start lost, rewrote or doubled the copy")

        # Read-only: the file stays as it was, and one line says so.
        locked = folder + "-read-only"
        spoil(locked, key, data)
        before = open(os.path.join(locked, "gameDB"), "rb").read()
        os.chmod(os.path.join(locked, "gameDB"), 0o444)
        text = start(locked, key, "first")
        os.chmod(os.path.join(locked, "gameDB"), 0o644)
        if open(os.path.join(locked, "gameDB"), "rb").read() != before:
            failures.append(f"{locked}: the read-only database changed")
        said = [l for l in text.splitlines() if "progress is not being saved" in l]
        if len(said) != 1:
            failures.append(f"{locked}: {len(said)} lines say progress is not being saved, not one")

for f in failures:
    print("FAIL: " + f)
sys.exit(1 if failures else 0)
PY
echo "hostile records recovered"
