#!/bin/sh
# A payment is granted exactly once however the process dies. A level-3
# player with 60 diamonds buys a pile of 60 through the store by the shop's
# taps and is killed as the grant begins: the store's receipt is on disk, the
# goods are not. Copies of that folder are started and killed at each step
# of the grant at start (before it, after it but before the save, after the
# save but before the store forgets the receipt, and after the store forgot
# it, before any periodic save), then started twice more. At every kill the
# receipt is gone only once the database holds the grant; every folder ends
# with the 60 diamonds once, the purchase counted once and no receipt left.
# gdb's breakpoints stop the process at those steps; kill -9 ends it there.
#   store_receipts.sh ISLES_BINARY SHOP_SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"
command -v gdb > /dev/null || fail "gdb is needed to stop the game at a step before killing it"

"$isles" --headless --seed 11 --clock 2026-01-01T08:00:00Z --frames 300 --data-dir player \
  > new.log 2>&1 || fail "the new player's run failed (see $work/new.log)"
python3 "$here/shop_player.py" player/gameDB 60 || fail "could not prepare the save"

python3 - "$isles" "$script" <<'PY'
import json, os, shutil, sqlite3, subprocess, sys

isles, script = sys.argv[1:3]
CLOCK = "2026-01-01T09:00:00Z"
PACK = "gem_pack"
failures = []

def stored(folder):
    """What the folder holds: diamonds and purchases of the save, its note of
    granted receipts, and the store's receipts."""
    db = sqlite3.connect(os.path.join(folder, "gameDB"))
    meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
    db.close()
    diamonds = next(e["Currency"]["amount"] for e in meta["currencies"] if e["UniqueId"]["id"] == "diamond")
    shop = meta.get("shopData") or {}
    bought = (shop.get("products") or {}).get(PACK, {}).get("totalCount", 0)
    path = os.path.join(folder, "store_receipts.json")
    receipts = json.load(open(path))["receipts"] if os.path.exists(path) else []
    return {"diamonds": diamonds, "bought": bought, "noted": shop.get("grantedReceipts") or [],
            "receipts": [r["id"] for r in receipts]}

def killed_at(folder, log, breaks, then, arguments):
    """Runs the game under gdb until the first breakpoint and the commands
    after it, then kills it with SIGKILL. False when it never stopped there."""
    commands = ["set pagination off", "set confirm off", "set breakpoint pending on"]
    commands += ["break " + b for b in breaks] + ["run"] + then
    commands += ["python import os, signal; pid = gdb.selected_inferior().pid; "
                 "print('KILLED %d' % pid if pid else 'NOT STOPPED'); pid and os.kill(pid, signal.SIGKILL)",
                 "continue"]
    argv = ["gdb", "-q", "-nx", "-batch"]
    for c in commands:
        argv += ["-ex", c]
    argv += ["--args", isles, "--headless", "--seed", "3", "--clock", CLOCK, "--data-dir", folder, *arguments]
    with open(log, "w") as out:
        subprocess.call(argv, stdout=out, stderr=out, stdin=subprocess.DEVNULL, timeout=600)
    text = open(log, encoding="utf-8", errors="replace").read()
    return "KILLED" in text

def start(folder, name, frames=240):
    log = folder + "-" + name + ".log"
    with open(log, "w") as out:
        rc = subprocess.call([isles, "--headless", "--seed", "3", "--clock", CLOCK, "--frames", str(frames),
                              "--data-dir", folder, "--dump", folder + "-" + name + ".json"], stdout=out, stderr=out)
    if rc != 0:
        failures.append("%s: the start %s failed (see %s)" % (folder, name, log))
    dump = json.load(open(folder + "-" + name + ".json"))
    diamonds = next(e["Currency"]["amount"] for e in dump if e.get("UniqueId", {}).get("id") == "diamond"
                    and "Currency" in e)
    records = [e["PurchasedProducts"]["products"] for e in dump if "PurchasedProducts" in e]
    return diamonds, (records[0].get(PACK, {}).get("totalCount", 0) if records else 0)

# The purchase, killed as its grant begins: the receipt is the store's own.
if not killed_at("player", "purchase.log", ["StoreHandlerService::Grant"], [],
                 ["--input", script, "--frames", "700"]):
    print("FAIL: the shop's taps never reached the grant of the store purchase (see purchase.log)")
    sys.exit(1)
paid = stored("player")
if len(paid["receipts"]) != 1 or paid["bought"] != 0 or paid["noted"]:
    print("FAIL: the purchase killed before its grant left", paid)
    sys.exit(1)

# What a start of the paid folder ends with when the receipt is taken away:
# the same run without the payment.
shutil.copytree("player", "unpaid")
with open("unpaid/store_receipts.json") as f:
    receipts = json.load(f)
receipts["receipts"] = []
with open("unpaid/store_receipts.json", "w") as f:
    json.dump(receipts, f)
unpaid, _ = start("unpaid", "start")
want = (unpaid + 60, 1)

# Each step of the grant at start: the breakpoints, the commands once stopped,
# and whether the database then holds the grant and the store the receipt.
STEPS = [
    ("before the grant", ["StoreHandlerService::Grant"], [], False, True),
    ("after the grant, before the save", ["StoreHandlerService::Grant"],
     ["break SaveService::SaveAll", "continue"], False, True),
    ("after the save, before the store forgets", ["StoreHandlerService::Consume"], [], True, True),
    ("after the store forgot, before a periodic save", ["StoreHandlerService::Consume"], ["finish"], True, False),
]
for n, (step, breaks, then, granted, kept) in enumerate(STEPS):
    folder = "step%d" % n
    shutil.copytree("player", folder)
    if not killed_at(folder, folder + "-killed.log", breaks, then, ["--frames", "240"]):
        failures.append("%s: the start never reached the step (see %s-killed.log)" % (step, folder))
        continue
    at_kill = stored(folder)
    got = (at_kill["bought"] == 1, bool(at_kill["receipts"]))
    if got != (granted, kept):
        failures.append("%s: at the kill the database holds the grant %s and the store the receipt %s, wanted %s"
                        % (step, got[0], got[1], (granted, kept)))
    if not at_kill["receipts"] and at_kill["bought"] != 1:
        failures.append("%s: the receipt is gone and the grant is not in the database: %s" % (step, at_kill))
    for again in ("again", "once more"):
        got = start(folder, again.replace(" ", "_"))
        if got != want:
            failures.append("%s, started %s: diamonds and purchases %s, wanted %s" % (step, again, got, want))
    end = stored(folder)
    if end["receipts"] or end["noted"] or end["bought"] != 1 or end["diamonds"] != want[0]:
        failures.append("%s: the folder ends with %s" % (step, end))

if failures:
    print("FAIL:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("the receipt of a store purchase killed at each step of its grant is granted once and gone only once saved")
PY
