"""Placeholders where content belongs: a #Print script in a configuration
record (a reward, effect, trigger or script the game runs in place of what
it should do), an empty reward where the game pays one, a tutorial step
whose view draws nothing, says nothing (no localised line) or points at
nothing (no hand or highlight on what the step waits for, or one on an id no
element carries), and a least frame (a popup or panel that shows only its
name) in a scene.

Where a reward is paid follows the game: a building-unlock step is paid when
the player completes it by hand (every step past the first) on a manual
table, and every step of an event world's table is paid when the event is
collected; an automatic table of another world pays nothing itself. Every
chapter task and chapter pays on completion; every map-progression stage
past the first pays when its area unlocks; every player level, reward
progression level and fund stage pays when reached.
"""

import json
import re

from .loader import strings

EXEMPT = {}

PRINT = re.compile(r"#Print\s*\(")
# Components that draw something of a step's view, or that light up what
# the step points at.
DRAWING = ("Image", "RawImage", "Text", "Localize", "HighlightUI", "HighlightBoard")


def check(content, report):
    _prints(content, report)
    _empty_rewards(content, report)
    _empty_tutorial_views(content, report)
    _least_frames(content, report)


def _field_of(path):
    """The innermost named field of a key path (list indices skipped)."""
    for part in reversed(path):
        if isinstance(part, str):
            return part
    return ""


def _prints(content, report):
    for record in content.records.values():
        for component, fields in record.components.items():
            for _, path, text in strings(fields):
                if not PRINT.search(text):
                    continue
                field = _field_of(path) or component
                report.add(record.file.path, record.line(component, *_needles(path), text),
                           "%s.%s" % (record.id, field),
                           "%s: %s.%s runs %s, a debug print, where its content belongs"
                           % (record.id, component, ".".join(str(p) for p in path), _short(text)))


def _needles(path):
    return [p for p in path if isinstance(p, str)]


def _short(text):
    text = " ".join(text.split())
    return text if len(text) <= 60 else text[:57] + "..."


def _empty(script):
    return not isinstance(script, str) or not script.strip() or script.strip() == "-"


# Empty rewards.

def _event_worlds(content):
    return {r.get("InGameEventConfig", "worldId") for r in content.records_with("InGameEventConfig")} - {None, ""}


def _empty_rewards(content, report):
    event_worlds = _event_worlds(content)
    tables = {}
    for world in content.records_with("WorldConfig"):
        data = world.get("WorldConfig", "buildingData")
        if data:
            tables.setdefault(data, set()).add(world.id)
    for table_id, worlds in sorted(tables.items()):
        table = content.records.get(table_id)
        config = table.get("BuildingUnlockConfig") if table else None
        if not isinstance(config, dict):
            continue
        for_event = bool(worlds & event_worlds)
        if config.get("isAuto") and not for_event:
            continue
        first_paid = 0 if for_event else 1
        for i, step in enumerate(config.get("unlocks") or []):
            if i >= first_paid and isinstance(step, dict) and _empty(step.get("rewards")):
                how = "when the event is collected" if for_event else "when the player completes it"
                _report_empty(report, table, "%s.unlocks[%d]" % (table_id, i), i,
                              "step %d (building %r) pays its rewards %s, and they are empty"
                              % (i, step.get("buildingId", ""), how), "BuildingUnlockConfig", "unlocks", "rewards")

    for chapter in content.records_with("ChapterConfig"):
        config = chapter.get("ChapterConfig")
        if _empty(config.get("rewardScript")):
            report.add(chapter.file.path, chapter.line("ChapterConfig", "rewardScript"), chapter.id,
                       "%s: the chapter pays its rewards when completed, and they are empty" % chapter.id)
        for task_id, task in (config.get("tasks") or {}).items():
            if isinstance(task, dict) and _empty(task.get("rewardScript")):
                report.add(chapter.file.path, chapter.line("ChapterConfig", "tasks", task_id, "rewardScript"),
                           "%s.tasks.%s" % (chapter.id, task_id),
                           "%s: task %s pays its rewards when completed, and they are empty" % (chapter.id, task_id))

    # (component, list field, reward field, first row that pays)
    for component, rows_field, reward_field, first_paid in (
            ("MapProgressionConfig", "levels", "rewards", 1),
            ("PlayerLevelConfig", "levels", "reward", 0),
            ("RewardProgressionConfig", "levels", "rewards", 0)):
        for record in content.records_with(component):
            for i, row in enumerate(record.get(component, rows_field) or []):
                if i >= first_paid and isinstance(row, dict) and _empty(row.get(reward_field)):
                    _report_empty(report, record, "%s.%s[%d]" % (record.id, rows_field, i), i,
                                  "%s %d pays its %s when reached, and it is empty"
                                  % (rows_field[:-1], i, reward_field),
                                  component, rows_field, reward_field)

    for record in content.records_with("FundConfig"):
        for level, stages in (record.get("FundConfig", "levels") or {}).items():
            if isinstance(stages, list) and stages and all(_empty(s) for s in stages):
                report.add(record.file.path, record.line("FundConfig", "levels", level),
                           "%s.levels.%s" % (record.id, level),
                           "%s: fund level %s pays its stages when reached, and every stage is empty"
                           % (record.id, level))


def _report_empty(report, record, key, index, message, component, rows_field, reward_field):
    report.add(record.file.path, _row_line(record, component, rows_field, index, reward_field), key,
               "%s: %s" % (record.id, message))


def _row_line(record, component, rows_field, index, field):
    """The line of `field` in row `index` of a list of objects inside a record."""
    text = record.file.text
    start = text.find('"%s"' % rows_field, text.find('"%s"' % component, record._start))
    if start < 0:
        return record.line(component, rows_field)
    depth = 0
    row = -1
    for i in range(text.find("[", start) + 1, len(text)):
        c = text[i]
        if c == "{":
            if depth == 0:
                row += 1
                if row == index:
                    return record.file.line_of(field, start=i)
            depth += 1
        elif c == "}":
            depth -= 1
        elif c == "]" and depth == 0:
            break
    return record.line(component, rows_field)


# Tutorial views.

def _draws(content, node, seen):
    """Whether an object of a template, its children or a template it places draws anything."""
    if not isinstance(node, dict):
        return False
    for component in node.get("components") or []:
        if isinstance(component, dict) and component.get("component") in DRAWING:
            if component.get("component") == "Text" and not component.get("text"):
                continue
            if component.get("component") == "HighlightUI" and not (
                    component.get("objects.id") or component.get("objectStartWith.id")):
                continue
            return True
    placed = node.get("template")
    if isinstance(placed, str) and placed not in seen and content.template(placed):
        inner = content.json("resources/Templates/%s.json" % placed).data
        if _draws(content, inner.get("object"), seen | {placed}):
            return True
    return any(_draws(content, child, seen) for child in node.get("children") or [])


# Components that point at what a step waits for: a highlight, a hand placed
# on a target, over the world or on a follower, or the view's own button.
POINTING = ("HighlightUI", "HighlightBoard", "SetToTargetPosition", "FollowUITargets", "FollowClosestWorker",
            "SwipeTutorialStep", "DFSwipeTutorialStep", "NextButton", "SetWorldPosition",
            "SetToDungeonPowerUpPosition", "ProductOrderHighlighter", "EventItemFollower", "NpcFollower")
# The fields that name what a pointer points at, and whether they name a
# highlighter (True) or a target (False).
NAMING = {("HighlightUI", "objects.id"): True, ("HighlightUI", "objectStartWith.id"): True,
          ("SetToTargetPosition", "targetId"): False, ("FollowUITargets", "targetIds"): False}
# A pointer with these fields empty points nowhere.
AIMED = {"HighlightUI": ("objects.id", "objectStartWith.id"), "HighlightBoard": ("pieceIds", "tilePositions.x"),
         "SetToTargetPosition": ("targetId",), "FollowUITargets": ("targetIds",)}


def _view_components(content, node, seen):
    """Every component of a view, its children and the templates it places,
    with the overrides a placing object sets as components of their own."""
    if not isinstance(node, dict):
        return
    for component in node.get("components") or []:
        if isinstance(component, dict):
            yield component
    placed = node.get("template")
    if isinstance(placed, str) and placed not in seen and content.template(placed):
        for override in node.get("overrides") or []:
            if isinstance(override, dict) and override.get("component"):
                yield override
        inner = content.json("resources/Templates/%s.json" % placed).data
        yield from _view_components(content, inner.get("object"), seen | {placed})
    for child in node.get("children") or []:
        yield from _view_components(content, child, seen)


def _names(value):
    return [v for v in (value if isinstance(value, list) else [value]) if isinstance(v, str) and v]


def _carried(content):
    """The ids UI elements carry: (highlighter ids, target ids)."""
    highlighters, targets = set(), set()
    for folder in ("Templates", "Scenes"):
        for file in content.folder(folder):
            for key, path, text in strings(file.data):
                if key != "component" or text not in ("UIHighlighter", "UITarget"):
                    continue
                node = file.data
                for part in path[:-1]:
                    node = node[part]
                if isinstance(node.get("id"), str) and node["id"]:
                    (highlighters if text == "UIHighlighter" else targets).add(node["id"])
    return highlighters, targets


def _unseen_pointers(components, carried):
    """The highlight and target ids a view names that no element carries."""
    missing = []
    for component in components:
        for (kind, field), highlight in NAMING.items():
            if component.get("component") != kind:
                continue
            ids = carried[0] if highlight else carried[1]
            for name in _names(component.get(field)):
                known = any(i.startswith(name) for i in ids) if field == "objectStartWith.id" else name in ids
                if not known and name not in missing:
                    missing.append(name)
    return missing


def _points(component):
    kind = component.get("component")
    if kind not in POINTING:
        return False
    return kind not in AIMED or any(_names(component.get(f)) or component.get(f) not in (None, "", [])
                                    for f in AIMED[kind])


def _view_faults(content, view, carried):
    """What a step's view lacks, in words, or an empty list."""
    data = content.json("resources/Templates/%s.json" % view).data
    if not _draws(content, data.get("object"), {view}):
        return ["draws nothing: no text, picture or highlight tells the player what to do"]
    components = list(_view_components(content, data.get("object"), {view}))
    faults = []
    if not any(c.get("component") == "Localize" and _names(c.get("term")) for c in components):
        faults.append("says nothing: no localised line tells the player what to do")
    if not any(_points(c) for c in components):
        faults.append("points at nothing: no hand or highlight shows what the step waits for")
    for name in _unseen_pointers(components, carried):
        faults.append("points at %r, an id no element carries" % name)
    return faults


def _empty_tutorial_views(content, report):
    if not content.resource("Tutorial/TutorialFlows"):
        return
    flows = content.json("resources/Tutorial/TutorialFlows.json")
    carried = _carried(content)
    for entry in flows.data.get("flows") or []:
        flow = entry.get("flow") if isinstance(entry, dict) else None
        if not isinstance(flow, dict):
            continue
        for node in flow.get("nodes") or []:
            step = node.get("step") if isinstance(node, dict) else None
            if not isinstance(step, dict):
                continue
            view = step.get("viewTemplate")
            if not isinstance(view, str) or not content.template(view):
                continue  # a view that is not there is the templates' finding
            for fault in _view_faults(content, view, carried):
                report.add(flows.path, flows.line_of(flow.get("flowId"), step.get("id")), step.get("id"),
                           "tutorial step %s of flow %s shows %s, a view that %s"
                           % (step.get("id"), flow.get("flowId"), view, fault))


LEAST = re.compile(r"^Least\w*<")


def _least_frames(content, report):
    for scene in content.folder("Scenes"):
        for key, path, text in strings(scene.data):
            if key != "component" or not LEAST.match(text):
                continue
            node = scene.data
            for part in path[:-1]:
                node = node[part]
            frame = node.get("id") or text
            # The frame's own id, not the first frame of the same type.
            at = scene.text.find('"id": ' + json.dumps(frame))
            report.add(scene.path, scene.line_at(max(at, 0)), frame,
                       "the frame %r is a least frame that shows only its name" % frame)
