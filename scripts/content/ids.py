"""Configuration ids that name nothing: an id one record, template or the
tutorial names of another must name a record of the right kind (a currency,
a product, an item, a plant, a world, an event...); every script function a
script calls must be registered, and its id arguments must name records; a
step of a building-unlock table upgrades a camp building its worlds have; a
transition a world or the code asks for is a screen of the UI scene's
transition module; a product's store id is in the store's catalogue; and an
id the code names in the game's id namespaces ("dv_", "fg_", "df_", "pa_")
is a record; and every event a tutorial flow waits for is one the game
sends. A finding's key is the id; "record.field=id" where one id is exempt
in one place only."""

import re

from . import refs as R

EXEMPT = {
    "dv_notification_mass_sale_ready":
        "a reminder id of the notification constants: a notification, not a record",
}

# Ids the code keeps for the saves of older versions, which the migrations
# map to today's records: they name nothing by design.
OLD_IDS_FOLDER = "game/player/migrations/"


def world_buildings(content):
    """(main world id, the unique ids of the buildings the code places on its board)."""
    main = None
    sources = {path: text for path, text in content.code()}
    buildings = set()
    for path, text in sources.items():
        m = re.search(r'\bkMainWorld\s*=\s*"([^"]+)"', text)
        if m and main is None:
            main = m.group(1)
        # A system places its building by a constant of its own or of its header.
        if "CreateWorldBuilding(" in text and "kUniqueId" in text:
            header = sources.get(path.rsplit(".", 1)[0] + ".h", "")
            buildings.update(re.findall(r'\bkUniqueId\s*=\s*"([^"]+)"', text + header))
    return main, buildings


def check(content, report):
    for data_file in content.data_files:
        for key, line in data_file.duplicate_lines():
            report.add(data_file.path, line, key, '"%s" is written twice; the first is lost' % key)
    index, refs = R.all_refs(content)
    records = content.records
    main, main_buildings = world_buildings(content)
    worlds_of_table = {}
    for record in content.records_with("WorldConfig"):
        table = record.get("WorldConfig", "buildingData")
        if isinstance(table, str) and table:
            worlds_of_table.setdefault(table, []).append(record.id)

    for ref in refs:
        if ref.owner.startswith("code:"):
            continue
        # One place of an id may be exempt while the id stays checked elsewhere.
        if ref.field and ref.place() in EXEMPT:
            key = ref.place()
        else:
            key = ref.name
        if ref.kind == "record":
            found = records.get(ref.name)
            if found is None:
                report.add(ref.file, ref.line, key, '%s names "%s", which no record defines' % (ref.where, ref.name))
            elif ref.need and not any(c in found.components for c in ref.need):
                report.add(ref.file, ref.line, key, '%s names "%s", which is no %s' % (
                    ref.where, ref.name, " or ".join(ref.need)))
        elif ref.kind == "keyed":
            if not index.keyed(ref.need, ref.name):
                report.add(ref.file, ref.line, key, '%s names "%s", which no %s has as its %s' % (
                    ref.where, ref.name, ref.need[0], ref.need[1]))
        elif ref.kind == "tag":
            holders = index.tags.get(ref.name, [])
            if not any(any(c in r.components for c in ref.need) for r in holders):
                report.add(ref.file, ref.line, key, '%s names the tag "%s", which no %s carries' % (
                    ref.where, ref.name, " or ".join(ref.need)))
        elif ref.kind == "function":
            if index.functions and ref.name not in index.functions:
                report.add(ref.file, ref.line, key, '%s calls #%s, which no script function is registered as' % (
                    ref.where, ref.name))
        elif ref.kind == "transition":
            if ref.name not in index.transitions:
                report.add(ref.file, ref.line, key,
                           '%s asks for the transition "%s", which the UI scene\'s transition module does not have' % (
                               ref.where, ref.name))
        elif ref.kind == "store":
            if index.store and ref.name not in index.store:
                report.add(ref.file, ref.line, key, '%s names the store product "%s", which the catalogue lacks' % (
                    ref.where, ref.name))
        elif ref.kind == "building":
            table = ref.owner[len("r:"):]
            lacking = [w for w in worlds_of_table.get(table, []) if not (w == main and ref.name in main_buildings)]
            if lacking:
                worlds = "the world %s lacks" % lacking[0] if len(lacking) == 1 else "the worlds %s lack" % " and ".join(lacking)
                report.add(ref.file, ref.line, key, '%s upgrades the camp building "%s", which %s' % (
                    ref.where, ref.name, worlds))

    # What the code names.
    for path, line, name in R.code_transitions(content):
        if name and name not in index.transitions:
            report.add(path, line, name,
                       'the code asks for the transition "%s", which the UI scene\'s transition module does not have' % name)
    for path, line, text, offset, source in R.code_literals(content):
        if path.startswith(OLD_IDS_FOLDER) or not R.ID_SHAPE.match(text):
            continue
        if text in records or text in main_buildings:
            continue
        if source[offset + len(text) + 2:].lstrip().startswith("+") and any(r.startswith(text) for r in records):
            continue  # the start of ids the code completes
        report.add(path, line, text, 'the code names "%s", which no record defines' % text)
    _unsent_tutorial_events(content, report)


# The table of tutorial events: the field the code sends through, and its name.
EVENT_FIELD = re.compile(r'\b(\w+)\{\s*"([^"]+)"\s*\}')
EVENTS_TABLE = "core/tutorial/TutorialEvents.h"


def _unsent_tutorial_events(content, report):
    """A flow that waits for an event nothing sends can never go on."""
    if not content.resource("Tutorial/TutorialFlows"):
        return
    sources = dict(content.code())
    fields = {name: field for field, name in EVENT_FIELD.findall(sources.get(EVENTS_TABLE, ""))}
    if not fields:
        return
    sent = set()
    for path, text in sources.items():
        if path != EVENTS_TABLE:
            sent.update(re.findall(r"\bTutorialEvents::(\w+)", text))
            # A sender that takes its event as an argument (a macro's last one).
            sent.update(f for f in fields.values() if re.search(r"[(,]\s*%s\s*\)" % f, text))
    flows = content.json("resources/Tutorial/TutorialFlows.json")
    for entry in flows.data.get("flows") or []:
        flow = entry.get("flow") if isinstance(entry, dict) else None
        if not isinstance(flow, dict):
            continue
        for node in flow.get("nodes") or []:
            event = node.get("event") if isinstance(node, dict) else None
            name = event.get("id") if isinstance(event, dict) else None
            if not isinstance(name, str):
                continue
            if name not in fields:
                why = "which is no tutorial event"
            elif fields[name] not in sent:
                why = "which nothing in the game sends"
            else:
                continue
            report.add(flows.path, flows.line_of(flow.get("flowId"), '"%s"' % name), name,
                       'the tutorial flow %s waits for the event "%s", %s' % (flow.get("flowId"), name, why))
