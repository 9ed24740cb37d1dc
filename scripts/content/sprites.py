"""Sprites and atlases: every picture the game names resolves as the code
that draws it resolves it.

Two readers draw pictures. The sprite loader reads every picture the
configuration names (records and the visual settings) and the code's own:
"atlas name#sprite name", the atlas always under SpriteAtlases/. The engine
reads the sprites of scenes and templates and the <sprite> tags of texts:
"atlas path#sprite name" (a bare atlas name is tried under SpriteAtlases/
too) or an image path. Rich-text tags of the English texts are the terms'
kind; the sprite of a tag a record or the code builds is checked here.
"""

import re

from .loader import ATLAS_FOLDER

EXEMPT = {
    "Sprites/Gallery/Missing": "the gallery scene shows how a sprite that is not there draws",
}

# Record fields the sprite loader draws, by component.
LOADED = {
    ("Info", "image"),
    ("DungeonSkillConfig", "skillImage"),
    ("GeneralItemData", "typeSprite"),
    ("ButterflyEventConfig", "banner"),
    ("ButterflyEventConfig", "icon"),
    ("CollectEventConfig", "collectibleSprite"),
    ("FortuneWheelConfig", "image"),
    ("TreasureMineRewardPoolConfig", "chestSprite"),
    ("BuildingUnlockConfig", "sprite"),
    ("ChapterConfig", "lockedBanner"),
    ("ChapterConfig", "unlockedBanner"),
    ("MapProgressionConfig", "sprite"),
    ("HeroUpgradeConfig", "icon"),
}
# Record fields drawn by the engine as a <sprite> tag inside a text.
TAGGED = {("CurrencyConfig", "textSprite")}
# Record fields where "-" names no picture, as "" does.
DASH_IS_NONE = {("GeneralItemData", "typeSprite")}
# A sprite reference as the configuration writes one.
SHAPE = re.compile(r"[\w/]+#[\w.-]+")
# Keys of the visual settings that name a picture, whatever their value.
SETTINGS_KEY = re.compile(r"(?i).*(sprite|icon|banner|image)$")

# Sprite names the code builds from a literal prefix: the names each builds.
def _customers(content):
    counts = [int(m.group(1)) for _, _, m in content.in_code(r"kCustomerCount = (\d+);")]
    return [str(n) for n in range(1, max(counts, default=0) + 1)]


def _farm_steps(content):
    steps = set()
    for record in content.records_with("BuildingUnlockConfig"):
        for row in record.get("BuildingUnlockConfig", "unlocks", []) or []:
            if isinstance(row, dict) and isinstance(row.get("index"), int):
                steps.add(str(row["index"]))
    return sorted(steps, key=int)


BUILT = {
    "Customers#Customer": _customers,
    "FarmMap#Island1_": _farm_steps,
    "FarmMap#Island2_": _farm_steps,
    "FarmMap#Decoration1_": _farm_steps,
}

_LITERAL = re.compile(r'"([\w/]+#[\w.-]*)"(\s*\+)?')
_CONSTANT = re.compile(r'\bk\w*Sprite\w*\s*=\s*"([^"#]*)"')


def check(content, report):
    _records(content, report)
    _settings(content, report)
    _scenes_and_templates(content, report)
    _code(content, report)


def _missing(content, report, file, line, ref, what):
    report.add(file, line, ref, "%s names the sprite %r, but %s" % (what, ref, _why(content, ref)))


def _why(content, ref):
    if "#" not in ref:
        return "no image is at that path"
    atlas, name = ref.split("#", 1)
    found = content.atlas(atlas)
    if found is None and "/" not in atlas:
        found = content.atlas(ATLAS_FOLDER + atlas)
    if found is None:
        return "there is no atlas %r" % atlas
    return "the atlas %r has no sprite %r" % (atlas, name)


def _loaded(content, report, file, line, ref, what):
    if content.loaded_sprite(ref):
        return
    if content.sprite(ref) and "#" in ref:
        report.add(file, line, ref, "%s names the sprite %r by an atlas path, which the sprite loader does not read "
                   "(it looks under %s by the atlas name)" % (what, ref, ATLAS_FOLDER))
    else:
        _missing(content, report, file, line, ref, what)


def _records(content, report):
    for record, component, key, value, line in content.record_values():
        file = record.file
        if (component, key) in DASH_IS_NONE and value.strip() == "-":
            continue
        what = "%s's %s.%s" % (record.id, component, key)
        if (component, key) in TAGGED:
            if not content.sprite(value):
                _missing(content, report, file.path, line, value, what + " (a text sprite)")
        elif (component, key) in LOADED or SHAPE.fullmatch(value):
            _loaded(content, report, file.path, line, value, what)
    # A step's announced features: each key is the feature's picture.
    for record in content.records_with("BuildingUnlockConfig"):
        for row in record.get("BuildingUnlockConfig", "unlocks", []) or []:
            features = row.get("featureUnlocks") if isinstance(row, dict) else None
            for ref in features or {}:
                line = record.line("BuildingUnlockConfig", "featureUnlocks", ref)
                _loaded(content, report, record.file.path, line, ref,
                        "a feature of %s's BuildingUnlockConfig" % record.id)


def _settings(content, report):
    for file in content.folder("Settings"):
        for key, path, value, line in file.values():
            if value and (SHAPE.fullmatch(value) or SETTINGS_KEY.fullmatch(key)):
                _loaded(content, report, file.path, line, value, "the setting %s" % key)


def _scenes_and_templates(content, report):
    fields = content.component_fields()
    for folder in ("Scenes", "Templates"):
        for file in content.folder(folder):
            for component, key, value, line in file.component_values():
                kind = fields.get(component, {}).get(key) or ""
                if "SpritePtr" in kind:
                    if value and not content.sprite(value):
                        _missing(content, report, file.path, line, value, "%s.%s" % (component, key))
                elif component == "Text" and key == "spriteAsset" and value:
                    # A bare tag name is looked up in this atlas.
                    if content.atlas(value) is None and content.atlas(ATLAS_FOLDER + value) is None:
                        report.add(file.path, line, value, "Text.spriteAsset names the atlas %r, which is missing"
                                   % value)


def _code(content, report):
    assets = _sprite_assets(content)
    for path, text in content.code():
        draws = "SpriteLoader" in text or "<sprite" in text
        comments = _comment_spans(text)
        for m in _LITERAL.finditer(text):
            if _inside(comments, m.start()):
                continue
            line = text.count("\n", 0, m.start()) + 1
            ref, built = m.group(1), m.group(2)
            if built and not draws:
                continue  # a name of something else ("Func#" + an id)
            if built:
                names = BUILT.get(ref)
                if names is None:
                    report.add(path, line, ref, "the code builds sprite names from %r; the check does not know "
                               "which (add them to sprites.BUILT)" % ref)
                    continue
                for name in names(content):
                    _code_sprite(content, report, path, line, ref + name)
            elif not ref.endswith("#"):
                _code_sprite(content, report, path, line, ref)
        for m in _CONSTANT.finditer(text):
            if not _inside(comments, m.start()):
                line = text.count("\n", 0, m.start()) + 1
                name = m.group(1)
                # A bare name in a <sprite> tag is looked up in the text's sprite asset.
                if "/" not in name and any(name in (content.atlas(a) or content.atlas(ATLAS_FOLDER + a) or ())
                                           for a in assets):
                    continue
                _code_sprite(content, report, path, line, name)


def _sprite_assets(content):
    """The atlases texts look bare <sprite> names up in."""
    return {value for folder in ("Scenes", "Templates") for file in content.folder(folder)
            for component, key, value, _ in file.component_values() if component == "Text" and key == "spriteAsset"}


def _code_sprite(content, report, path, line, ref):
    # An atlas path is for the engine (a <sprite> tag); a bare atlas name
    # for the sprite loader, which the code calls for every other picture.
    atlas = ref.split("#", 1)[0] if "#" in ref else ""
    if "/" in atlas or "#" not in ref:
        if not content.sprite(ref):
            _missing(content, report, path, line, ref, "the code")
    else:
        _loaded(content, report, path, line, ref, "the code")


_COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def _comment_spans(text):
    return [(m.start(), m.end()) for m in _COMMENT.finditer(text)]


def _inside(spans, at):
    return any(a <= at < b for a, b in spans)
