"""Makes the player of a save a level-3 shop customer with the given
diamonds and normal keys:
    python3 shop_player.py GAME_DB DIAMONDS [KEYS]
"""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
held = {"diamond": float(sys.argv[2])}
if len(sys.argv) > 3:
    held["normal_key"] = float(sys.argv[3])
for entity in meta["currencies"]:
    if entity["UniqueId"]["id"] in held:
        entity["Currency"]["amount"] = held[entity["UniqueId"]["id"]]
meta["playerLevel"] = 3
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop"]
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
