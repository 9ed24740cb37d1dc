"""Settles the offers of the default content for a prepared save.

A scripted run that is about something else starts from a player who has
seen the special offers and the invite and bought out this week's chain offers, so no
offer popup opens over its taps, neither at rest nor on entering the island.
"""
import datetime
import json
import os

SHOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Data", "Shop.json")


def _shop():
    with open(SHOP) as f:
        return json.load(f)


def _tags(record):
    return [t.strip() for t in record.get("Tag", {}).get("tags", "").split(",")]


def _day(iso):
    return datetime.datetime.strptime(iso[:10], "%Y-%m-%d").date()


def settle(meta, when=None, chains=True):
    """Marks every special offer shown at `when` (the save's date unless
    given) and, unless `chains` is false, writes each chain type's offer of
    that week with all its steps bought; the run must fall in the same week
    for the chain part."""
    when = when or meta["date"]
    shop = _shop()
    stats = meta["statsData"]
    ids = [product for product, record in shop.items() if "special_offer" in _tags(record)]
    stats["seenSpecialOffersPopups"] = ids
    # Shown on the run's day: a repeating offer is not due again yet.
    stats["seenSpecialOffersPopupsRepeating"] = {product: when for product in ids}
    # The invite popup that the same pass queues once at its level, shown
    # that day too, so the island's entry does not bring it back yet.
    stats["showedInvitePopupAfterLevelUp"] = True
    stats["lastInvitePopupDate"] = when

    if not chains:
        return
    day = _day(when)
    monday = day - datetime.timedelta(days=day.weekday())
    week = day.isocalendar()[1]
    chains = []
    for record in shop.values():
        for chain_type, data in record.get("ChainOfferData", {}).get("offers", {}).items():
            index = week % len(data["offers"])
            offer = data["offers"][index]
            steps = shop[offer]["ChainOffersConfig"]["shopProductIds"]
            chains.append({"ChainOffers": {
                "type": chain_type, "lastPurchasedIndex": len(steps) - 1,
                "startDate": (monday + datetime.timedelta(days=1)).isoformat() + "T00:00:00Z",
                "endDate": (monday + datetime.timedelta(days=7)).isoformat() + "T00:00:00Z",
                "visualIndex": index % len(data["visuals"]), "columnIndex": index % len(data["columns"])},
                "UniqueId": {"id": offer}})
    meta["chainOffers"] = chains
