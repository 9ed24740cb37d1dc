"""The content check's ids and unreachable kinds: each planted fault fails
naming its file and line, and the shipped content gives neither kind a
finding."""

import os
import re
import unittest

from content_tree import ROOT, replace_once, run_check, run_planted


def line_of(path, needle, after=None):
    """The line of `needle` in a project file (after the text `after`, when given)."""
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        text = f.read()
    start = text.index(after) if after else 0
    return text.count("\n", 0, text.index(needle, start)) + 1


def findings(out, kind):
    return [line for line in out.splitlines() if re.match(r"^\S+:\d+: %s: " % kind, line)]


SHOP = "resources/Data/Shop.json"
WORLD = "resources/Data/World.json"
MAP = "resources/Data/Map.json"
ISLAND = "resources/Data/Island.json"
EVENTS = "resources/Data/Events.json"
UI = "resources/Scenes/UI.json"
FLOWS = "resources/Tutorial/TutorialFlows.json"

GEM_PACK = '"content": "#AddCurrency(\\"currency\\":\\"diamond\\",\\"amount\\":60)"'
LEVEL_1_TRANSITION = '"transitionId": "map"'
CAMP_ROW = '"buildingId": "",\n          "maxPlantLevel": 3'


class IdsTest(unittest.TestCase):
    def assertFinding(self, code, out, kind, path, line, *words):
        self.assertEqual(code, 1, out)
        ours = [f for f in findings(out, kind) if f.startswith("%s:%d: " % (path, line))]
        self.assertTrue(ours, "no %s finding at %s:%d in:\n%s" % (kind, path, line, out))
        for word in words:
            self.assertTrue(any(word in f for f in ours), "%r not in %s" % (word, ours))

    def test_planted_faults_fail_at_their_place(self):
        cases = [
            # (what, edits, file, line of the fault, words the message holds)
            ("a reward names a currency no record defines",
             {SHOP: replace_once(GEM_PACK, GEM_PACK.replace("diamond", "diamonds"))},
             SHOP, line_of(SHOP, GEM_PACK), ['"diamonds"', "AddCurrency"]),
            ("a reward calls a function no one registered",
             {SHOP: replace_once(GEM_PACK, GEM_PACK.replace("AddCurrency", "AddCurency"))},
             SHOP, line_of(SHOP, GEM_PACK), ["#AddCurency"]),
            ("a shop category lists a currency as a product",
             {SHOP: replace_once('"bundles": [\n        "gold_pack"', '"bundles": [\n        "gold"')},
             SHOP, line_of(SHOP, '"gold_pack"', after='"currency_gold"'), ['"gold"', "ShopProductConfig"]),
            ("a world asks for a transition the UI scene lacks",
             {MAP: replace_once(LEVEL_1_TRANSITION, '"transitionId": "harbour"')},
             MAP, line_of(MAP, LEVEL_1_TRANSITION), ['"harbour"', "level_1"]),
            ("a currency's shop category names no category",
             {"resources/Data/Currencies.json": replace_once('"shopCategory": "currency_gold"',
                                                             '"shopCategory": "currency_golden"')},
             "resources/Data/Currencies.json",
             line_of("resources/Data/Currencies.json", '"shopCategory": "currency_gold"'), ['"currency_golden"']),
            ("a step of the island's levels upgrades a camp the island lacks",
             {ISLAND: replace_once(CAMP_ROW, CAMP_ROW.replace('""', '"camp"'))},
             ISLAND, line_of(ISLAND, CAMP_ROW), ['"camp"', "dv_world_main"]),
            ("a rotation names an event no record defines",
             {EVENTS: replace_once('"dv_dovrin_farm_event"\n', '"dv_dovrin_farm_events"\n')},
             EVENTS, line_of(EVENTS, '"dv_dovrin_farm_event"\n'), ['"dv_dovrin_farm_events"']),
            ("the code names an id of the game's namespace that no record defines",
             {"game/tasks/PlantedLookup.cpp": 'const char* kOffer = "dv_iap_nowhere";\n'},
             "game/tasks/PlantedLookup.cpp", 1, ['"dv_iap_nowhere"']),
            ("the code asks for a transition the UI scene lacks",
             {"game/tasks/PlantedState.cpp":
              'void Go(GameContext& game) {\n  ChangeGameStateWithTransition(game, "harbour");\n}\n'},
             "game/tasks/PlantedState.cpp", 2, ['"harbour"']),
            ("a tutorial flow waits for an event the game no longer sends",
             {"game/map/map_progression/UnlockMapAreaSystem.cpp":
              replace_once("TutorialEvents::CampUpgraded.SendEvent();", "")},
             FLOWS, line_of(FLOWS, '"flowId": "camp_upgrade"'), ['"CampUpgraded"', "nothing in the game sends"]),
            ("a tutorial flow waits for a name that is no tutorial event",
             {FLOWS: replace_once('{"id": "CampUpgraded"', '{"id": "CampUpgrade"')},
             FLOWS, line_of(FLOWS, '"flowId": "camp_upgrade"'), ['"CampUpgrade"', "no tutorial event"]),
        ]
        for what, edits, path, line, words in cases:
            with self.subTest(what):
                code, out = run_planted(edits)
                self.assertFinding(code, out, "ids", path, line, *words)

    def test_a_transition_taken_out_of_the_ui_scene_fails_where_it_is_asked_for(self):
        code, out = run_planted({UI: replace_once('"dice",\n', '"dice_board",\n')})
        self.assertEqual(code, 1, out)
        asked = [f for f in findings(out, "ids") if '"dice"' in f]
        self.assertIn("game/events/road_board/RoadBoardScriptFunctions.cpp", "\n".join(asked))
        self.assertIn("screens/events/RoadBoardPanel.cpp", "\n".join(asked))

    def test_an_exemption_holds_one_place_of_an_id_only(self):
        # No level record is exempt: "gold" as a level reward fails where it is written.
        code, out = run_planted({MAP: replace_once('"level_reward_gold": 20', '"gold": 20')})
        self.assertFinding(code, out, "ids", MAP, line_of(MAP, '"level_reward_gold": 20'), '"gold"', "level_1")


class UnreachableTest(unittest.TestCase):
    def test_planted_faults_fail_at_their_place(self):
        cases = [
            ("a world no event, island or code loads",
             {WORLD: replace_once('  "dv_world_dungeon": {', '  "dv_world_lost": {\n    "WorldConfig": {}\n  },\n'
                                                                '  "dv_world_dungeon": {')},
             WORLD, line_of(WORLD, '  "dv_world_dungeon": {'), '"dv_world_lost"'),
            ("an item effect no item carries",
             {"resources/Data/Combat.json": replace_once('"passiveEffect": "cat_effect"', '"passiveEffect": ""')},
             "resources/Data/Combat.json", line_of("resources/Data/Combat.json", '"cat_effect": {'), '"cat_effect"'),
            ("a template nothing names",
             {"resources/Templates/Prefabs/Forgotten.json": '{"object": {"name": "Forgotten"}}\n'},
             "resources/Templates/Prefabs/Forgotten.json", 1, '"Prefabs/Forgotten"'),
            ("a map building listed by the progression but without a view on the map",
             {"resources/Templates/Prefabs/Islands/MetaIslands.json":
              replace_once('"id": "dv_map_building_lighthouse"', '"id": "dv_map_building_bazaar"')},
             MAP, line_of(MAP, '"dv_map_building_lighthouse": {'), '"dv_map_building_lighthouse"'),
        ]
        for what, edits, path, line, word in cases:
            with self.subTest(what):
                code, out = run_planted(edits)
                self.assertEqual(code, 1, out)
                ours = [f for f in findings(out, "unreachable") if f.startswith("%s:%d: " % (path, line))]
                self.assertTrue(ours and word in ours[0], "no finding at %s:%d for %s in:\n%s" % (path, line, word, out))

    def test_what_the_code_finds_by_component_tag_or_prefix_stays_reachable(self):
        # A currency no record names (the code enumerates them), a worker no reward
        # names (the workers popup lists every worker) and a plant view the code
        # completes from "Prefabs/Plants/".
        code, out = run_planted({
            "resources/Data/Currencies.json": replace_once('  "xp": {', '  "shell": {\n    "CurrencyConfig": {}\n  },\n'
                                                                          '  "xp": {'),
            "resources/Data/Combat.json": replace_once('"pony": {', '"shepherd": {\n    "ItemConfig": {"type": "Worker"}\n'
                                                                    '  },\n  "pony": {'),
        })
        self.assertNotIn('"shell"', "\n".join(findings(out, "unreachable")), out)
        self.assertNotIn('"shepherd"', "\n".join(findings(out, "unreachable")), out)


class ShippedContentTest(unittest.TestCase):
    def test_the_shipped_content_gives_ids_and_unreachable_no_finding(self):
        code, out = run_check()
        self.assertEqual(findings(out, "ids"), [], out)
        self.assertEqual(findings(out, "unreachable"), [], out)
        self.assertNotRegex(out, r"(ids|unreachable): the exemption")
        self.assertRegex(out, r"ids 0, .*unreachable 0")


if __name__ == "__main__":
    unittest.main()
