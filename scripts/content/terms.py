"""Every localisation term the game names has an English text.

Terms are named by records (the fields of RECORD_TERMS), by templates,
scenes and panel bases (a Localize component's term, a text or tooltip
that holds a term), by the dialogues' lines, by the event visuals, by the
code (a literal term, or one handed to a translation), and built by the
code from ids (BUILT: a prefix and the ids or names it is followed by).
A term the code builds in a way BUILT does not know is a finding too, so
a new builder is checked the day it is written. The rich-text sprites
inside the English texts must resolve.
"""

import json
import os
import re

EXEMPT = {}

ENGLISH = "resources/Localization/English.json"

# Record fields the game shows as the translation of their text: the
# component, and the keys inside it (at any depth) that hold terms.
RECORD_TERMS = {
    "Info": ("name", "description"),  # InfoExtensions
    "SpecialOffer": ("popupTitle",),  # InfoExtensions::GetSpecialInfoTitle
    "GeneralItemData": ("name",),  # the item types' names
    "HeroUpgradeConfig": ("title", "description"),  # HeroUpgradeViewModel
    "DungeonSkillConfig": ("skillDescription",),  # DungeonSkillViewModel
    "LevelRewards": ("text",),  # IslandLevelRewardsPopup
    "ChapterConfig": ("name",),  # its tasks' names, UIChapterTaskElement
    "NotificationConfig": ("titles",),  # reminder titles; the body is shown as written
}

# Template components and the fields that hold a term: always (a term), or
# only where the text has a term's shape (a term or plain text).
TEMPLATE_TERMS = {"Localize": ("term",)}
TEMPLATE_TERMS_OR_TEXT = {
    "Text": ("text",),  # a text whose component translates it (IdleGainPopup's pet line)
    "ShowGenericTooltip": ("content",),
    "RewardedVideoViewModel": ("confirmationPopupDescription",),
}
TEMPLATE_FOLDERS = ("Templates", "Scenes", "PanelBases")

TERM = re.compile(r"[A-Za-z][A-Za-z0-9_]*(?:/[A-Za-z0-9_]+)+")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# A literal handed to a translation, or kept in a name that says it is a term.
HANDED = re.compile(
    r'\b(?:\w*Translat\w*|GetTranslation|TryGetTranslation|SetTerm)\(\s*"((?:[^"\\\n]|\\.)*)"'
    r'|\b\w*(?:Term|TERM)\w*\s*=\s*"((?:[^"\\\n]|\\.)*)"')
# A term built from a literal prefix and what follows it.
BUILDS = re.compile(r'"([A-Za-z][A-Za-z0-9_]*(?:/[A-Za-z0-9_]+)*/)"\s*\)?\s*\+')
SPRITE_TAG = re.compile(r"<sprite(?:\s+name)?=(?:\"([^\"]*)\"|([^>\s]*))[^>]*>")


def check(content, report):
    english_file = content.json(ENGLISH)
    english = english_file.data
    named = Named(content, report, english)
    record_terms(content, named)
    template_terms(content, named)
    dialogue_terms(content, named)
    visual_terms(content, named)
    code_terms(content, named, english)
    built_terms(content, named)
    english_sprites(content, report, english_file)
    for term, line in english_file.duplicate_lines():
        report.add(english_file.path, line, term, 'the term "%s" is written twice; the first text is lost' % term)


class Named:
    """Reports each missing term once, at the first place that names it."""

    def __init__(self, content, report, english):
        self.report = report
        self.english = english
        self.seen = set()

    def term(self, file, line, term, message):
        if term in self.english or term in self.seen:
            return
        self.seen.add(term)
        self.report.add(file, line, term, 'no English for the term "%s" %s' % (term, message))


def walk(value, keys):
    """(key, text) of every string under one of `keys`, at any depth."""
    if isinstance(value, dict):
        for k, v in value.items():
            if k in keys:
                for text in flat(v):
                    yield k, text
            else:
                yield from walk(v, keys)
    elif isinstance(value, list):
        for v in value:
            yield from walk(v, keys)


def flat(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from flat(v)


def record_terms(content, named):
    for record in content.records.values():
        for component, keys in RECORD_TERMS.items():
            fields = record.get(component)
            if fields is None:
                continue
            for key, text in walk(fields, keys):
                if TERM.fullmatch(text):
                    named.term(record.file.path, record.line(component, key, text), text,
                               "(%s.%s of the record %s)" % (component, key, record.id))


def components(value):
    """Every component object of a scene-object tree."""
    if isinstance(value, dict):
        if isinstance(value.get("component"), str):
            yield value
        for v in value.values():
            yield from components(v)
    elif isinstance(value, list):
        for v in value:
            yield from components(v)


def template_terms(content, named):
    for folder in TEMPLATE_FOLDERS:
        for f in content.folder(folder):
            for c in components(f.data):
                kind = c["component"]
                for key in TEMPLATE_TERMS.get(kind, ()) + TEMPLATE_TERMS_OR_TEXT.get(kind, ()):
                    text = c.get(key)
                    if not isinstance(text, str) or not text:
                        continue
                    if key not in TEMPLATE_TERMS.get(kind, ()) and not TERM.fullmatch(text):
                        continue
                    named.term(f.path, pair_line(f, key, text), text, "(the %s of a %s)" % (key, kind))


def pair_line(f, key, text):
    """The line of the first `"key": "text"` of a JSON file."""
    m = re.search(re.escape(json.dumps(key)) + r"\s*:\s*" + re.escape(json.dumps(text)), f.text)
    return f.line_at(m.start()) if m else f.line_of(key, text)


def dialogue_terms(content, named):
    for f in content.folder("Dialogue"):
        for line_data in f.data.get("lines", []) if isinstance(f.data, dict) else []:
            text = line_data.get("text") if isinstance(line_data, dict) else None
            if isinstance(text, str) and TERM.fullmatch(text):
                named.term(f.path, pair_line(f, "text", text), text, "(a line of the dialogue)")


def visual_terms(content, named):
    """The descriptions of the event visuals that live events name."""
    for record in content.records_with("LiveInGameEventConfig"):
        path = record.get("LiveInGameEventConfig", "visualDataPath")
        if not path or not content.resource(path):
            continue
        f = content.json("resources/%s.json" % path)
        for key in ("description1", "description2", "description3"):
            text = f.data.get(key) if isinstance(f.data, dict) else None
            if isinstance(text, str) and text:
                named.term(f.path, pair_line(f, key, text), text,
                           "(the %s of the event visual of %s)" % (key, record.id))


def namespaces(english):
    return {term.split("/", 1)[0] for term in english if "/" in term}


def code_terms(content, named, english):
    spaces = namespaces(english)
    for path, text in content.code():
        for m in HANDED.finditer(text):
            term = m.group(1) if m.group(1) is not None else m.group(2)
            start = m.start(1) if m.group(1) is not None else m.start(2)
            if TERM.fullmatch(term) and not in_comment(text, start):
                named.term(path, line_at(text, start), term, "(translated by the code)")
        for m in LITERAL.finditer(text):
            term = m.group(1)
            if not TERM.fullmatch(term) or in_comment(text, m.start()) or directive(text, m.start()):
                continue
            space, rest = term.split("/", 1)
            if space not in spaces:
                continue
            # Under UI/, a lower-case part is a term; an upper-case one a template path.
            if space == "UI" and not rest[0].islower():
                continue
            named.term(path, line_at(text, m.start()), term, "(named by the code)")


def line_at(text, offset):
    return text.count("\n", 0, offset) + 1


def in_comment(text, offset):
    start = text.rfind("\n", 0, offset) + 1
    return "//" in text[start:offset]


def directive(text, offset):
    start = text.rfind("\n", 0, offset) + 1
    return text[start:offset].lstrip().startswith("#")


# Terms the code builds: the prefix, and what it is followed by, as a
# function of the content giving (file, line, what, suffix) for each.


def item_rarities(content):
    """The names of the item rarities, from their schema."""
    schema = "game/combat/items/items.ecs.toml"
    text = read(content, schema)
    m = re.search(r'name = "ItemRarity"\s*\nvalues = \[(.*)\]', text)
    if not m:
        return
    line = line_at(text, m.start())
    for name in re.findall(r'\["(\w+)", \d+\]', m.group(1)):
        yield schema, line, "the item rarity %s" % name, name


def item_stats(content):
    """The stats of the items' base effects, lower case."""
    for record in content.records_with("ItemConfig"):
        effect = record.get("ItemConfig", "baseEffect")
        stat = effect.get("attribute") if isinstance(effect, dict) else None
        if isinstance(stat, str) and stat:
            yield (record.file.path, record.line("ItemConfig", "attribute", stat), "the item %s" % record.id,
                   stat.lower())


def item_types(content):
    """The item types a flash offer names: lower case, the farming gear all "item"."""
    basic = basic_item_types(content)
    for record in content.records_with("ItemConfig"):
        kind = record.get("ItemConfig", "type")
        if isinstance(kind, str) and kind:
            yield (record.file.path, record.line("ItemConfig", "type", kind), "the item %s" % record.id,
                   "item" if kind in basic else kind.lower())


def basic_item_types(content):
    text = read(content, "game/combat/items/ItemConstants.h")
    m = re.search(r"kBasic = \{([^}]*)\}", text)
    return set(re.findall(r'"(\w+)"', m.group(1))) if m else set()


def ids_of(component):
    def ids(content):
        for record in content.records_with(component):
            yield record.file.path, record.line(), "the record %s" % record.id, record.id
    return ids


def event_ids(content):
    """The in-game events: their records, and the events the side buttons name."""
    yield from ids_of("InGameEventConfig")(content)
    for path, line, m in content.in_code(r'EventId\(\) const override \{ return "(\w+)"; \}'):
        yield path, line, "the event the code names", m.group(1)


BUILT = {
    "ItemTypes/rarity/": item_rarities,
    "ItemEffects/name/": item_stats,
    "ItemTypes/type/": item_types,
    "Tasks/desc/": ids_of("TaskConfig"),
    "InGameEvents/name/": event_ids,
    "Butterflies/name/": ids_of("ButterflyEventConfig"),
    "Butterflies/desc/": ids_of("ButterflyEventConfig"),
}


def built_terms(content, named):
    folders = set(os.listdir(content.resources))
    for path, text in content.code():
        for m in BUILDS.finditer(text):
            prefix = m.group(1)
            if in_comment(text, m.start()) or (prefix not in BUILT and prefix.split("/", 1)[0] in folders):
                continue  # a resource path
            where = "%s:%d" % (path, line_at(text, m.start()))
            expand = BUILT.get(prefix)
            if expand is None:
                named.report.add(path, line_at(text, m.start()), prefix,
                                 'builds terms "%s..." that the check does not expand; teach BUILT of '
                                 'scripts/content/terms.py what follows it' % prefix)
                continue
            for file, line, what, suffix in expand(content):
                named.term(file, line, prefix + suffix, "(built at %s from %s)" % (where, what))


def read(content, path):
    try:
        with open(os.path.join(content.root, path), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def english_sprites(content, report, english_file):
    for term, text in english_file.data.items():
        if not isinstance(text, str):
            continue
        for m in SPRITE_TAG.finditer(text):
            ref = m.group(1) if m.group(1) is not None else m.group(2)
            if not content.sprite(ref):
                report.add(english_file.path, english_file.line_of(term), ref,
                           'the English of "%s" shows the sprite "%s", which does not resolve' % (term, ref))
