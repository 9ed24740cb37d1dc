"""The content check's placeholders and live kinds: each planted fault fails
naming its file and line, and live content is judged over the two years
from --today, so a record live until next month only fails."""

import datetime
import json
import os
import re
import sys
import unittest

from content_tree import ROOT, replace_once, run_check, run_planted

sys.path.insert(0, os.path.join(ROOT, "scripts"))

from content.cron import Cron, CronError  # noqa: E402
from content.live import _next_end  # noqa: E402

UTC = datetime.timezone.utc


def read(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return f.read()


def line_of(text, *needles):
    """The line of the last needle, each looked for after the one before."""
    at = 0
    for needle in needles:
        at = text.index(needle, at)
    return text.count("\n", 0, at) + 1


def findings(out, kind):
    return [line for line in out.splitlines() if re.match(r"[^:]+:\d+: %s: " % kind, line)]


class PlantedFaultsTest(unittest.TestCase):
    def plant(self, path, old, new, kind, key, where=(), flags=()):
        """Plants `new` for `old` in a file and expects one finding of the
        kind, at the line of `where` in the planted file (by default the
        line of `new`), naming `key`; returns it."""
        text = read(path).replace(old, new, 1)
        code, out = run_planted({path: replace_once(old, new)}, *flags)
        self.assertEqual(code, 1, out)
        found = findings(out, kind)
        self.assertEqual(len(found), 1, out)
        at = "%s:%d: %s: %s" % (path, line_of(text, *(where or (new,))), kind, key)
        self.assertTrue(found[0].startswith(at), "%s, not at %s" % (found[0], at))
        return found[0]

    def test_print_scripts_fail_where_they_stand(self):
        stage = '"sprite": "Map#stage_4",\n          "rewards": '
        self.plant("resources/Data/Map.json", stage + '"#AddCurrency(\\"currency\\":\\"diamond\\",\\"amount\\":5)"',
                   stage + '"#Print(\\"text\\":\\"stage 4\\")"', "placeholders", "map_progression",
                   where=(stage, '"rewards"'))
        found = self.plant("resources/Data/Combat.json",
                           '#SplashDamage(\\"damage\\":3,\\"range\\":1.5,\\"maxTargets\\":2)',
                           '#Print(\\"text\\":\\"splash\\")', "placeholders", "splash_damage_effect")
        self.assertIn("ItemEffectConfig.effect", found)

    def test_empty_rewards_where_the_game_pays_fail(self):
        # A chapter task pays when completed.
        hut = '\n          "dialogue": "",\n          "sceneElements": [\n            "hut"'
        gold = '#AddCurrency(\\"currency\\":\\"gold\\",\\"amount\\":30)'
        self.plant("resources/Data/Map.json", '"rewardScript": "%s",' % gold + hut, '"rewardScript": "",' + hut,
                   "placeholders", "chapter_1: task raise_hut",
                   where=('"chapter_1"', '"rewardScript": ""'))
        # A camp step of a manual table pays when the player completes it.
        self.plant("resources/Data/Island.json",
                   '"rewards": "#AddCurrency(\\"currency\\":\\"gold\\",\\"amount\\":800)'
                   ' #AddCurrency(\\"currency\\":\\"diamond\\",\\"amount\\":10)"', '"rewards": ""', "placeholders",
                   "dv_building_unlocks_main: step 4",
                   where=('"dv_building_unlocks_main"', '"requirement": 20,', '"rewards": ""'))

    def test_a_tutorial_view_that_draws_nothing_fails_at_its_step(self):
        path = "resources/Templates/Tutorial/CraftHint.json"
        empty = json.dumps({"object": {"name": "CraftHint", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}})
        flows = "resources/Tutorial/TutorialFlows.json"
        code, out = run_planted({path: empty})
        self.assertEqual(code, 1, out)
        self.assertEqual(findings(out, "placeholders"),
                         ["%s:%d: placeholders: tutorial step production_intro_1 of flow production_intro shows "
                          "Tutorial/CraftHint, a view that draws nothing: no text, picture or highlight tells the "
                          "player what to do" % (flows, line_of(read(flows), '"production_intro_1"'))], out)

    def test_a_tutorial_view_that_says_or_points_at_nothing_fails_at_its_step(self):
        path = "resources/Templates/Tutorial/CraftHint.json"
        flows = "resources/Tutorial/TutorialFlows.json"
        view = json.loads(read(path))
        bubble, hand = view["object"]["children"]
        where = "%s:%d: placeholders: tutorial step production_intro_1 of flow production_intro " \
                "shows Tutorial/CraftHint, a view that " % (flows, line_of(read(flows), '"production_intro_1"'))
        silent = json.loads(json.dumps(bubble))
        del silent["overrides"]
        lost = json.loads(json.dumps(hand))
        lost["overrides"][0]["targetIds"] = ["craft_buton"]
        cases = [
            ("a bubble without its line", [silent, hand], "says nothing: no localised line tells the player what to do"),
            ("a line without a hand", [bubble], "points at nothing: no hand or highlight shows what the step waits for"),
            ("a hand placed without its target", [bubble, {"template": "Tutorial/FollowHand"}],
             "points at nothing: no hand or highlight shows what the step waits for"),
            ("a hand on an id nothing carries", [bubble, lost], "points at 'craft_buton', an id no element carries"),
        ]
        for name, children, fault in cases:
            with self.subTest(name):
                planted = json.loads(json.dumps(view))
                planted["object"]["children"] = children
                code, out = run_planted({path: json.dumps(planted, indent=1)})
                self.assertEqual(code, 1, out)
                self.assertEqual(findings(out, "placeholders"), [where + fault], out)

    def test_a_least_frame_in_a_scene_fails_at_its_id(self):
        dialogue = '"template": "UI/Popups/DialoguePopup",\n         "name": "dialogue_popup",\n         "active": false'
        least = ('"template": "UI/Frames/LeastPopup",\n         "name": "dialogue_popup",\n         "active": false,'
                 ' "components": [{"component": "LeastPopup<UIPopupProperties>", "id": "dialogue_popup"}]')
        self.plant("resources/Scenes/UI.json", dialogue, least, "placeholders", "the frame 'dialogue_popup'",
                   where=('"id": "dialogue_popup"',))

    def test_an_event_out_of_its_rotation_is_dated_only_in_the_past(self):
        rotation = '"dv_plinko_event_rotation": {\n    "EventRotationConfig": {\n      "isEnabled": '
        found = self.plant("resources/Data/Events.json", rotation + "true", rotation + "false", "live",
                           "dv_plinko_event",
                           where=('"dv_plinko_event": {', '"startDateEpoch"'), flags=("--today", "2026-12-30"))
        self.assertIn("dated 2025-12-25 to 2026-01-15", found)

    def test_a_rotation_of_an_event_without_live_dates_fails(self):
        old = '      "eventIds": [\n        "dv_grind_event"\n      ],'
        found = self.plant("resources/Data/Events.json", old, old.replace('"\n', '",\n        "golden_tv"\n', 1),
                           "live", "dv_event_rotation", where=('"dv_event_rotation"', '"golden_tv"'))
        self.assertIn("golden_tv has no live dates", found)

    def test_a_product_that_ends_within_two_years_fails(self):
        old = '"duration": 172800,\n      "refreshCron": "",\n      "endTimeEpoch": '
        self.plant("resources/Data/Shop.json", old + "0", old + "1800000000", "live", "starter_offer",
                   where=('"endTimeEpoch": 1800000000',), flags=("--today", "2026-12-30"))

    def test_crons_that_never_fire_fail(self):
        for cron, why in (("0 0 30 2 *", "never fires"), ("61 * * * *", "does not read as a cron")):
            with self.subTest(cron):
                found = self.plant("resources/Data/Events.json", '"resetCronString": "0 0 * * 1"',
                                   '"resetCronString": "%s"' % cron, "live", "butterfly_event")
                self.assertIn(why, found)


class TodayTest(unittest.TestCase):
    """Recurrence judged over the two years from --today."""

    def test_each_date_finds_what_runs_out_within_two_years(self):
        cases = [
            # Today: the rotations, the seasons to 2030 and the airdrop's window reach past 2028-12-30.
            ("2026-12-30", set()),
            # The window ends next month and the last season with it; the rotations still come round.
            ("2030-12-01", {"airdrop_config", "season_pass_2030"}),
            # Long after: only the rotations recur.
            ("2035-06-01", {"airdrop_config", "season_pass_2030"}),
        ]
        for today, want in cases:
            with self.subTest(today):
                code, out = run_check("--today", today)
                keys = {re.match(r"[^:]+:\d+: live: ([^:]+):", line).group(1) for line in findings(out, "live")}
                self.assertEqual(keys, want, out)

    def test_an_event_live_today_until_next_month_only_fails(self):
        path = "resources/Data/Events.json"
        rotation = '"dv_plinko_event_rotation": {\n    "EventRotationConfig": {\n      "isEnabled": true'
        edits = {path: replace_once(rotation, rotation.replace("true", "false"))}
        # Live on 2026-01-01 (its window is 2025-12-25 to 2026-01-15), and on no later date.
        code, out = run_planted(edits, "--today", "2026-01-01")
        self.assertEqual([line.split(": ")[2] for line in findings(out, "live")], ["dv_plinko_event"], out)
        self.assertIn("after 2026-01-15 it never comes round again", out)


class ScheduleTest(unittest.TestCase):
    """The check reads schedules as the game does."""

    def at(self, *parts):
        return datetime.datetime(*parts, tzinfo=UTC)

    def test_crons_fire_where_the_game_fires_them(self):
        wednesday = self.at(2026, 12, 30, 9, 0)
        until = self.at(2030, 1, 1)
        cases = [
            ("0 0 * * 1", self.at(2027, 1, 4)),  # the next Monday
            ("0 */6 * * *", self.at(2026, 12, 30, 12, 0)),
            ("0 9 * * *", self.at(2026, 12, 31, 9, 0)),  # strictly after
            ("0 0 29 2 *", self.at(2028, 2, 29)),  # the next leap day
            ("0 0 13 * FRI", self.at(2027, 1, 1)),  # both day fields set: either matches
            ("0 0 */2 * MON", self.at(2027, 1, 11)),  # a field starting with * does not count: odd Mondays
            ("0 0 * * 7", self.at(2027, 1, 3)),  # 7 is Sunday
            ("30 8 * JAN FRI-SUN", self.at(2027, 1, 1, 8, 30)),
            ("0 0 30 2 *", None),
        ]
        for text, want in cases:
            with self.subTest(text):
                self.assertEqual(Cron(text).next_after(wednesday, until), want)

    def test_bad_crons_are_refused(self):
        for text in ("61 * * * *", "* * *", "0 0 * * 8", "0 0 5-1 * *", "0 0 * * */0", "0 0 * FOO *",
                     "0 0 * DEC-JAN *"):
            with self.subTest(text):
                with self.assertRaises(CronError):
                    Cron(text)

    def test_a_rotation_ends_its_periods_as_the_game_counts_them(self):
        first = self.at(2026, 3, 1)
        cases = [
            (self.at(2026, 3, 10, 12), (self.at(2026, 3, 15), 2)),
            (self.at(2026, 3, 8), (self.at(2026, 3, 8), 2)),  # a boundary is its own period's end
            (self.at(2026, 2, 25), (self.at(2026, 3, 1), 1)),  # before the first end, truncated toward zero
        ]
        for now, want in cases:
            with self.subTest(now):
                self.assertEqual(_next_end(first, 7, now), want)


if __name__ == "__main__":
    unittest.main()
