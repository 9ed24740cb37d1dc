# Lets a play test's save meet no special offer: quiet(meta, clock) marks
# every special offer of the shop as shown on the clock's day, so closing a
# popup on the island opens no offer over what the test looks at.
import json
import os

SHOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Data", "Shop.json")


def special_offers():
    shop = json.load(open(SHOP))
    return [key for key, entry in shop.items() if "special_offer" in entry.get("Tag", {}).get("tags", "")]


def quiet(meta, clock):
    stats = meta.get("statsData") or {}
    ids = special_offers()
    stats["seenSpecialOffersPopups"] = sorted(set(stats.get("seenSpecialOffersPopups") or []) | set(ids))
    repeating = stats.get("seenSpecialOffersPopupsRepeating") or {}
    repeating.update({key: clock for key in ids})
    stats["seenSpecialOffersPopupsRepeating"] = repeating
    meta["statsData"] = stats
