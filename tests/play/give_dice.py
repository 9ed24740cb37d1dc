"""Gives the player of a save the road board's dice, for a run that rolls:
    python3 give_dice.py GAME_DB AMOUNT
"""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
for entity in meta["currencies"]:
    if entity["UniqueId"]["id"] == "road_board_dice":
        entity["Currency"]["amount"] = float(sys.argv[2])
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
