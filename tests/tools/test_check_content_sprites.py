"""The content check's sprites and templates: a picture or a template path
the game names that is not there fails, naming the file and line that name
it; the shipped content has none."""

import os
import re
import unittest

from content_tree import ROOT, replace_once, run_check, run_planted


def line_of(path, needle):
    """The line of a needle in a file of the project (an edit that keeps the
    line count leaves it there)."""
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        text = f.read()
    at = text.find(needle)
    if at < 0:
        raise AssertionError("%r is not in %s" % (needle, path))
    return text.count("\n", 0, at) + 1


CURRENCIES = "resources/Data/Currencies.json"
ISLAND = "resources/Data/Island.json"
FLYING_GOLD = "resources/Templates/Flying_gold.json"
BOARD_OBJECTS = "game/island/board/InitializeBoardObjectSystem.cpp"

# (what, file, the text planted over, the planted text, the kind, where the finding points)
SPRITE_FAULTS = [
    ("a record's picture the atlas lacks", CURRENCIES,
     '"image": "Currencies#gold"', '"image": "Currencies#gold_bar"', "sprites", None),
    ("a record's picture as an atlas path, which the sprite loader does not read", CURRENCIES,
     '"image": "Currencies#diamond"', '"image": "SpriteAtlases/Currencies#diamond"', "sprites", None),
    ("a text sprite the atlas lacks", CURRENCIES,
     '"textSprite": "SpriteAtlases/Currencies#xp"', '"textSprite": "SpriteAtlases/Currencies#experience"', "sprites",
     None),
    ("a template's sprite in an atlas that is not there", FLYING_GOLD,
     '"sprite": "SpriteAtlases/Currencies#gold"', '"sprite": "SpriteAtlases/Coins#gold"', "sprites", None),
    ("a step whose farm-map pictures the code builds and the atlas lacks", ISLAND,
     '"uiPlant": "pa_raspberry",\n          "index": 1', '"uiPlant": "pa_raspberry",\n          "index": 9', "sprites",
     ("game/island/building_unlocks/FarmUIView.cpp", '"FarmMap#Island1_"')),
]
TEMPLATE_FAULTS = [
    ("a template path in code that names nothing", BOARD_OBJECTS,
     '"Prefabs/Board/PlantBase"', '"Prefabs/Board/PlantBasis"', "templates", None),
    ("a record's template path in the wrong case", "resources/Data/World.json",
     '"Prefabs/Board/Board"', '"Prefabs/board/Board"', "templates", None),
    ("a nested template that is not there", "resources/Templates/Prefabs/UI/ContextUIs/MapAreaContextUI.json",
     '{"template": "UI/Button"', '{"template": "UI/Buton"', "templates", None),
    ("an animation clip that is not there", "resources/Templates/Prefabs/Product.json",
     '"Animations/World/ItemJump"', '"Animations/World/ItemHop"', "templates", None),
    ("a sound in code that is not there", "game/world/orders/CompleteOrderSystem.cpp",
     '"Sounds/UI/UI-Tap-Order-Complete"', '"Sounds/UI/Order-Done"', "templates", None),
]


def _all(steps):
    def edit(text):
        for step in steps:
            text = step(text)
        return text
    return edit


class PlantedFaultsTest(unittest.TestCase):
    def assert_each_fails(self, faults):
        # Planted together: each must still be found on its own line.
        edits = {}
        for _, path, old, new, _, _ in faults:
            edits.setdefault(path, []).append(replace_once(old, new))
        code, out = run_planted({path: _all(steps) for path, steps in edits.items()})
        self.assertEqual(code, 1, out)
        for what, path, old, new, kind, points in faults:
            with self.subTest(what):
                where, needle = points or (path, old)
                prefix = "%s:%d: %s: " % (os.path.normpath(where), line_of(where, needle), kind)
                self.assertIn(prefix, out)

    def test_each_missing_sprite_fails_at_its_line(self):
        self.assert_each_fails(SPRITE_FAULTS)

    def test_each_missing_template_or_resource_fails_at_its_line(self):
        self.assert_each_fails(TEMPLATE_FAULTS)


class ShippedContentTest(unittest.TestCase):
    def test_every_sprite_and_template_the_game_names_is_there(self):
        _, out = run_check()
        counts = dict(re.findall(r"(\w+) (\d+)", out.splitlines()[-1].split("(", 1)[-1]))
        findings = [line for line in out.splitlines() if ": sprites: " in line or ": templates: " in line]
        self.assertEqual(findings, [])
        self.assertEqual((counts.get("sprites"), counts.get("templates")), ("0", "0"), out)


if __name__ == "__main__":
    unittest.main()
