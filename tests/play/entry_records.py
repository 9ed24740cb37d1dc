"""One value at a time spoiled inside the records of a played data folder:
each start reaches play, the island keeps its objects, orders, warehouse
and plants across two restarts, the bad value is left out or clamped with
one line at the first start and none at the second, and the save after the
first start writes the clamped value.

    entry_records.py ISLES_BINARY INPUT_SCRIPT WORK_DIR
"""
import json, os, shutil, sqlite3, subprocess, sys

isles, script, work = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
os.chdir(work)
with open("played.log", "w") as out:
    if subprocess.call([isles, "--headless", "--seed", "5", "--clock", "2026-06-01T12:00:00Z", "--input", script,
                        "--frames", "700", "--data-dir", "played"], stdout=out, stderr=out) != 0:
        print(f"FAIL: the played run failed (see {work}/played.log)")
        sys.exit(1)
failures = []

def row(folder, key):
    conn = sqlite3.connect(os.path.join(folder, "gameDB"))
    conn.text_factory = bytes
    r = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', (key,)).fetchone()
    conn.close()
    return r[0] if r else None

def record(folder, key):
    return json.loads(row(folder, key))

def put(folder, key, value):
    conn = sqlite3.connect(os.path.join(folder, "gameDB"))
    conn.execute('UPDATE "DatabaseItem" SET "Data" = ? WHERE "Key" = ?', (json.dumps(value), key))
    conn.commit()
    conn.close()

def run(folder, name):
    log = folder + "-" + name + ".log"
    dump = folder + "-" + name + ".json"
    with open(log, "w") as out:
        rc = subprocess.call([isles, "--headless", "--seed", "5", "--clock", "2026-06-01T12:00:00Z", "--frames", "120",
                              "--data-dir", folder, "--dump", dump], stdout=out, stderr=out)
    text = open(log, encoding="utf-8", errors="replace").read()
    state = open(dump).read() if os.path.exists(dump) else ""
    if rc != 0 or "Routine stopped with an error" in text or '"PlayerLevel"' not in state or '"Warehouse"' not in state:
        failures.append(f"{folder} {name}: did not reach play (see {log})")
    if "did not enter completely" in text or "failed:" in text:
        failures.append(f"{folder} {name}: a step of the start failed (see {log})")
    return text

def island(folder):
    """What the player built on the home island: the ids of its objects and
    orders, the warehouse and the plant kinds with their levels."""
    world = record(folder, "dv_world_main")
    return ({o["UniqueId"]["id"] for o in world["objects"]}, {o["UniqueId"]["id"] for o in world["activeOrders"]},
            world["warehouse"], {(p["UniqueId"]["id"], p["Level"]["value"]) for p in world["plants"]})

played_island = island("played")
played_meta = record("played", "meta_data")
item = played_meta["items"][0]["ConfigId"]["id"]

def currency(meta, id):
    return next(c["Currency"]["amount"] for c in meta["currencies"] if c["UniqueId"]["id"] == id)

def set_currency(meta, id, amount):
    next(c for c in meta["currencies"] if c["UniqueId"]["id"] == id)["Currency"]["amount"] = amount

# (name, record key, spoil, the one line of the first start, what the save after it holds)
clamped = "outside what the game can hold; it was clamped to"
faults = [
    ("session-counter", "dv_world_main",
     lambda r: r["sessionMetrics"][0]["LevelSession"]["metrics"].update(completedOrder=2147483648),
     "The field sessionMetrics[0].LevelSession.metrics.completedOrder of the save record dv_world_main held 2147483648",
     lambda w, m: w["sessionMetrics"][0]["LevelSession"]["metrics"]["completedOrder"] == 2147483647),
    ("item-rarity", "meta_data", lambda r: r["items"][0]["Item"].update(rarity=-1),
     f"The field items ({item}).Item.rarity of the save record meta_data held -1",
     lambda w, m: m["items"][0]["Item"]["rarity"] == 0),
    ("shop-counter", "meta_data",
     lambda r: r["shopData"]["shopProducts"][0]["RewardedCounter"].update(amount=2147483648),
     "The field shopData.shopProducts[0].RewardedCounter of the save record meta_data does not read",
     lambda w, m: 0 <= m["shopData"]["shopProducts"][0]["RewardedCounter"]["amount"] < 2147483648),
    ("item-level", "meta_data", lambda r: r["items"][0]["Item"].update(level=-1),
     "The field items[0].Item.level of the save record meta_data held -1", lambda w, m: m["items"][0]["Item"]["level"] == 1),
    ("item-piece", "meta_data", lambda r: r["items"][0]["Item"].update(piece=-1),
     "The field items[0].Item.piece of the save record meta_data held -1", lambda w, m: m["items"][0]["Item"]["piece"] == 0),
    ("item-slot", "meta_data", lambda r: r["items"][0]["EquippedItem"].update(slotIndex=-1),
     "The field items[0].EquippedItem.slotIndex of the save record meta_data held -1",
     lambda w, m: m["items"][0]["EquippedItem"]["slotIndex"] == 0),
    ("dungeon-level", "meta_data", lambda r: r["dungeonProgression"]["DungeonProgression"].update(currentLevel=-1),
     "The field dungeonProgression.DungeonProgression.currentLevel of the save record meta_data held -1",
     lambda w, m: m["dungeonProgression"]["DungeonProgression"]["currentLevel"] == 1),
    ("booster-timer", "meta_data", lambda r: r["boosters"][0]["SeedRain"].update(timer=-30.5),
     "The field boosters[0].SeedRain.timer of the save record meta_data held -30.5",
     lambda w, m: m["boosters"][0]["SeedRain"]["timer"] >= 0),
    ("stats-counter", "meta_data", lambda r: r["statsData"].update(numberOfTries=2147483648),
     "The field statsData.numberOfTries of the save record meta_data held 2147483648",
     lambda w, m: m["statsData"]["numberOfTries"] == 2147483647),
    ("mine-tickets", "meta_data", lambda r: set_currency(r, "treasure_mine_ticket", 9007199254740992),
     "The field currencies (treasure_mine_ticket) of the save record meta_data held",
     lambda w, m: currency(m, "treasure_mine_ticket") == 100000000),
    ("tokens-int32", "meta_data", lambda r: set_currency(r, "token_piece_seed", 2147483647),
     "The field currencies (token_piece_seed) of the save record meta_data held",
     lambda w, m: currency(m, "token_piece_seed") == 100000000),
    ("tokens-beyond", "meta_data", lambda r: set_currency(r, "token_piece_giant", 2147483648),
     "The field currencies (token_piece_giant) of the save record meta_data held",
     lambda w, m: currency(m, "token_piece_giant") == 100000000),
]

for name, key, spoil, line, saved in faults:
    folder = name
    shutil.copytree("played", folder)
    spoiled = record(folder, key)
    spoil(spoiled)
    put(folder, key, spoiled)
    for start in ["first", "second"]:
        text = run(folder, start)
        said = [l for l in text.splitlines() if line in l]
        if len(said) != (1 if start == "first" else 0):
            failures.append(f"{folder} {start}: {len(said)} lines say '{line}'")
        if start == "first":
            try:
                holds = saved(record(folder, "dv_world_main"), record(folder, "meta_data"))
            except (KeyError, IndexError, StopIteration):
                holds = False
            if not holds:
                failures.append(f"{folder}: the save after the first start does not hold the clamped value")
        objects, orders, warehouse, plants = island(folder)
        if not played_island[0] <= objects or not played_island[1] <= orders:
            failures.append(f"{folder} {start}: the island lost objects or orders")
        if warehouse != played_island[2] or plants != played_island[3]:
            failures.append(f"{folder} {start}: the warehouse or the plants changed")
        meta = record(folder, "meta_data")
        for id in ["gold", "xp"]:
            if currency(meta, id) != currency(played_meta, id):
                failures.append(f"{folder} {start}: {id} changed")
        if meta["completedOrder"] != played_meta["completedOrder"] or meta["playerLevel"] != played_meta["playerLevel"]:
            failures.append(f"{folder} {start}: the player's orders or level changed")
    if name == "shop-counter" and row(folder, "meta_data.corrupt") != json.dumps(spoiled).encode():
        failures.append(f"{folder}: the stored text was not kept aside")

for f in failures:
    print("FAIL: " + f)
if failures:
    sys.exit(1)
print("record values recovered")
