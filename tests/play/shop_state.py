"""What the shop's play scripts read back, imported by their checks:
dumped(DUMP) gives the currencies, the units bought per product and the
number of items of a dump; saved(GAME_DB) the save's shop record as text.
"""
import json
import sqlite3


def dumped(path):
    entities = json.load(open(path))
    amounts = {e["UniqueId"]["id"]: e["Currency"]["amount"] for e in entities if "Currency" in e and "UniqueId" in e}
    records = [e["PurchasedProducts"]["products"] for e in entities if "PurchasedProducts" in e]
    bought = {k: v["totalCount"] for k, v in records[0].items()} if records else {}
    return amounts, bought, sum(1 for e in entities if "Item" in e)


def saved(game_db):
    db = sqlite3.connect(game_db)
    meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
    return json.dumps(meta["shopData"])
