"""Content nothing can open: records and templates that no way into the game
reaches. The ways in are what the game loads by itself: the UI scene, the
tutorial, the scenes the developer options open, every record and template
the code names (a literal, or the start of a path or id it completes), the
records the code enumerates by component or by tag, and the single records
of a kind the code reads through the context. From there every reference is
followed (refs.py): a world names its panel base and its unlock table, a
product its content, a view its template... A reference that only lists a
thing (the map progression's buildings) opens nothing: a map building is
opened through its view on the map. Map areas open with the map progression
level of their index. A finding's key is the record id, the template path,
or "map area N"."""

import glob
import os
import re
import tomllib

from . import refs as R
from .loader import CODE_FOLDERS

# Where the components' schemas are.
SCHEMA_FOLDERS = CODE_FOLDERS + ("ecs",)

NO_CARRIER = "the view of a type nothing in the game shows yet (no entity carries it, no flight uses it); kept as that type's view"

EXEMPT = {
    "Prefabs/UI/ContextUIs/DroneNPCContextUI": NO_CARRIER,
    "Prefabs/Product": NO_CARRIER,
    "Prefabs/UI/FlyingObjects/RemainingMove": NO_CARRIER,
}

# Code that enumerates a component without opening its records: a badge
# that counts what could be built, the developer console's completion.
NOT_OPENING = {
    ("game/map/map_buildings/MapBuildingExtensions.cpp", "MapBuildingConfig"),
    ("game/combat/items/ItemExtensions.cpp", "ItemConfig"),
}

ENUMERATION = re.compile(r"ConfigMatcher::(\w+)\(\)")
# Items found by their type through the configuration's index.
TYPE_LOOKUP = re.compile(r"GetEntitiesWithItemConfig\([^,]+,\s*(?:\"([^\"]*)\"|(\w+))\s*\)")


def _lower_first(name):
    return name[0].lower() + name[1:]


def unique_components(content):
    """The configuration components of which the context holds one record."""
    names = set()
    for path in sorted(glob.glob(os.path.join(content.root, "*", "**", "*.ecs.toml"), recursive=True)):
        if os.path.relpath(path, content.root).split(os.sep)[0] not in SCHEMA_FOLDERS:
            continue
        with open(path, "rb") as f:
            data = tomllib.load(f)
        for component in data.get("component", []):
            if "Config" in component.get("contexts", []) and "Config" in component.get("unique", []):
                names.add(component["name"])
    return names


def roots(content, index):
    """(node, why) of every way into the game."""
    found = []
    names = R.constants(content)
    uniques = unique_components(content)
    called = set()
    for path, text in content.code():
        called.update(re.findall(r"\b(\w+)\(\)", text))
    for path, text in content.code():
        for m in ENUMERATION.finditer(text):
            component = m.group(1)
            if (path, component) in NOT_OPENING:
                continue
            for record in index.records_holding((component,)):
                found.append(("r:" + record.id, "the code enumerates %s" % component))
        for m in TYPE_LOOKUP.finditer(text):
            kind = m.group(1) if m.group(1) is not None else names.get(m.group(2))
            for record in content.records_with("ItemConfig"):
                if kind and record.get("ItemConfig", "type") == kind:
                    found.append(("r:" + record.id, 'the code finds the items of type "%s"' % kind))
    # A tag the code names: the records found by it, wherever the lookup is.
    for path, line, text, offset, source in R.code_literals(content):
        for record in index.tags.get(text, []):
            found.append(("r:" + record.id, 'the code names the tag "%s"' % text))
    for component in uniques:
        if _lower_first(component) in called or "has" + component in called:
            for record in index.records_holding((component,)):
                found.append(("r:" + record.id, "the code reads the one %s" % component))
    for name in sorted(index.scenes):
        found.append(("s:" + name, "a scene"))
    found.append(("tutorial", "the tutorial"))
    for path, text in content.code():
        found.append(("code:" + path, "the code"))
    return found


def reach(content, index, refs):
    edges = {}
    for ref in refs:
        if not ref.opens:
            continue
        if ref.kind == "record":
            if ref.name in content.records:
                edges.setdefault(ref.owner, []).append("r:" + ref.name)
        elif ref.kind == "keyed":
            for record in index.keyed(ref.need, ref.name):
                edges.setdefault(ref.owner, []).append("r:" + record.id)
        elif ref.kind == "tag":
            for record in index.tags.get(ref.name, []):
                if not ref.need or any(c in record.components for c in ref.need):
                    edges.setdefault(ref.owner, []).append("r:" + record.id)
        elif ref.kind == "template":
            edges.setdefault(ref.owner, []).append("t:" + ref.name)
        elif ref.kind == "panelbase":
            edges.setdefault(ref.owner, []).append("p:" + ref.name)
        elif ref.kind == "asset":
            edges.setdefault(ref.owner, []).append("a:" + ref.name)
    seen = set()
    stack = [node for node, why in roots(content, index)]
    while stack:
        node = stack.pop()
        if node in seen:
            continue
        seen.add(node)
        stack.extend(edges.get(node, ()))
    return seen


def map_areas(content, index, report):
    """Areas of the map whose progression level does not exist never open."""
    levels = 0
    for record in content.records_with("MapProgressionConfig"):
        rows = record.get("MapProgressionConfig", "levels")
        levels = max(levels, len(rows) if isinstance(rows, list) else 0)
    for path in sorted(index.templates):
        jf = content.json("resources/Templates/%s.json" % path)
        for component in R.components_of(jf.data):
            if component["component"] != "MapAreaViewController":
                continue
            area = component.get("index")
            if isinstance(area, int) and area >= levels:
                report.add(jf.path, jf.line_of("MapAreaViewController", "index", b'"index": %d' % area),
                           "map area %d" % area,
                           "map area %d never opens: the map progression has %d levels (0 to %d)" % (
                               area, levels, levels - 1))


def check(content, report):
    index, refs = R.all_refs(content)
    seen = reach(content, index, refs)
    for record in content.records.values():
        if "r:" + record.id not in seen:
            report.add(record.file.path, record.line(), record.id,
                       'nothing opens the record "%s": no way into the game names it' % record.id)
    for path in sorted(index.templates):
        if "t:" + path not in seen:
            report.add("resources/Templates/%s.json" % path, 1, path,
                       'nothing opens the template "%s": no record, template, scene or code names it' % path)
    map_areas(content, index, report)
