"""The terms kind of the content check: each planted missing term fails at
the place that names it, and the shipped content has none."""

import os
import re
import unittest

from content_tree import ROOT, replace_once, run_check, run_planted

ENGLISH = "resources/Localization/English.json"
TASKS = "game/tasks/tasks/TaskExtensions.cpp"


def read(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return f.read()


def line_of(text, needle):
    at = text.index(needle)
    return text.count("\n", 0, at) + 1


def dropped(term):
    """An edit that takes one term out of the English texts."""
    def edit(text):
        line = re.search(r'\n  "%s": .*' % re.escape(term), text)
        if not line:
            raise AssertionError("%s is not in the English texts" % term)
        return text[:line.start()] + text[line.end():]
    return edit


def both(first, second):
    return lambda text: second(first(text))


# (what, path of the file the fault is planted in, the edit, the file and
# needle whose line the finding names, and a text the message holds).
PLANTED = [
    ("a record's Info names a term with a typo",
     "resources/Data/Currencies.json", replace_once('"name": "Currency/gold"', '"name": "Currency/golde"'),
     "resources/Data/Currencies.json", '"Currency/golde"', 'the term "Currency/golde" (Info.name of the record gold)'),
    ("a template's Localize names a missing term",
     "resources/Templates/UI/Popups/MergeAllResultPopup.json",
     replace_once('"term": "UI/gear/merge_all"', '"term": "UI/gear/merge_al"'),
     "resources/Templates/UI/Popups/MergeAllResultPopup.json", '"term": "UI/gear/merge_al"',
     'the term "UI/gear/merge_al" (the term of a Localize)'),
    ("a dialogue line names a missing term",
     "resources/Dialogue/story.json", replace_once('"Dialogue/story/1"', '"Dialogue/story/9"'),
     "resources/Dialogue/story.json", '"Dialogue/story/9"', 'the term "Dialogue/story/9" (a line of the dialogue)'),
    ("a term the code builds from a record id has no English",
     ENGLISH, dropped("Tasks/desc/dv_task_daily_login"),
     "resources/Data/Shop.json", '"dv_task_daily_login": {',
     'the term "Tasks/desc/dv_task_daily_login" (built at %s:%d from the record dv_task_daily_login)'
     % (TASKS, line_of(read(TASKS), '"Tasks/desc/" +'))),
    ("a term the code builds from an enum value has no English",
     ENGLISH, dropped("ItemTypes/rarity/Mythic"),
     "game/combat/items/items.ecs.toml", 'name = "ItemRarity"',
     'the term "ItemTypes/rarity/Mythic" (built at game/combat/items/ItemConstants.cpp'),
    ("the code translates a literal term that has no English",
     "screens/popups/PlantedPopup.cpp", 'std::string Title() { return UIHelper::Translate("UI/planted/title"); }\n',
     "screens/popups/PlantedPopup.cpp", '"UI/planted/title"', 'the term "UI/planted/title" (translated by the code)'),
    ("the code builds terms the check does not know how to expand",
     "core/config/PlantedNames.cpp", 'std::string Name(const std::string& id) { return "Plants/" + id; }\n',
     "core/config/PlantedNames.cpp", '"Plants/"', 'builds terms "Plants/..." that the check does not expand'),
    ("an English text shows a sprite that does not resolve",
     ENGLISH, replace_once('"UI/reward/title": "Rewards"',
                           '"UI/reward/title": "Rewards <sprite name=\\"Currencies#nowhere\\">"'),
     ENGLISH, '"UI/reward/title"', 'shows the sprite "Currencies#nowhere", which does not resolve'),
]


class PlantedTermsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        edits = {}
        for _, path, edit, *_ in PLANTED:
            edits[path] = both(edits[path], edit) if path in edits and callable(edit) else edit
        # A sprite tag that resolves is no finding.
        edits[ENGLISH] = both(edits[ENGLISH], replace_once(
            '"UI/reward/tap_to_claim": "Tap to claim"',
            '"UI/reward/tap_to_claim": "Tap to claim <sprite name=\\"SpriteAtlases/Currencies#gold\\">"'))
        cls.code, cls.out = run_planted(edits)
        cls.edits = edits

    def planted_text(self, path):
        edit = self.edits.get(path)
        old = read(path) if os.path.exists(os.path.join(ROOT, path)) else ""
        return edit(old) if callable(edit) else edit if edit is not None else old

    def test_each_planted_fault_fails_naming_its_file_and_line(self):
        self.assertEqual(self.code, 1, self.out)
        for what, _, _, where, needle, message in PLANTED:
            with self.subTest(what):
                line = line_of(self.planted_text(where), needle)
                prefix = "%s:%d: terms: " % (where, line)
                found = [x for x in self.out.splitlines() if x.startswith(prefix) and message in x]
                self.assertTrue(found, "no %s...%s in\n%s" % (prefix, message, self.out))

    def test_nothing_else_is_reported(self):
        self.assertIn("(terms %d," % len(PLANTED), self.out)


class ShippedTermsTest(unittest.TestCase):
    def test_the_shipped_content_names_no_missing_term(self):
        _, out = run_check()
        self.assertIn("(terms 0,", out, out)


if __name__ == "__main__":
    unittest.main()
