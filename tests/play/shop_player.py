"""Makes the player of a save the shop scripts' buyer: level 3, the shop
unlocked, 60 diamonds.
    python3 shop_player.py GAME_DB
"""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
meta = json.loads(db.execute("SELECT Data FROM DatabaseItem WHERE Key = 'meta_data'").fetchone()[0])
for entity in meta["currencies"]:
    if entity["UniqueId"]["id"] == "diamond":
        entity["Currency"]["amount"] = 60.0
meta["playerLevel"] = 3
meta["featureUnlock"]["MetaFeatureUnlock"]["unlockedFeatures"] = ["Shop"]
db.execute("UPDATE DatabaseItem SET Data = ? WHERE Key = 'meta_data'", (json.dumps(meta),))
db.commit()
