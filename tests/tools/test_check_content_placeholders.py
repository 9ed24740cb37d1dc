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
    def assert_only(self, edits, kind, path, line, key, *flags):
        code, out = run_planted(edits, *flags)
        self.assertEqual(code, 1, out)
        found = findings(out, kind)
        self.assertEqual(len(found), 1, out)
        self.assertTrue(found[0].startswith("%s:%d: %s: %s" % (path, line, kind, key)), found[0])
        return found[0]

    def test_a_print_reward_fails_where_it_stands(self):
        path = "resources/Data/Map.json"
        stage = '"sprite": "Map#stage_4",\n          "rewards": '
        reward = stage + '"#AddCurrency(\\"currency\\":\\"diamond\\",\\"amount\\":5)"'
        planted = stage + '"#Print(\\"text\\":\\"stage 4\\")"'
        text = read(path).replace(reward, planted, 1)
        self.assert_only({path: replace_once(reward, planted)}, "placeholders", path,
                         line_of(text, planted, '"rewards"'), "map_progression")

    def test_a_print_effect_of_a_set_fails(self):
        path = "resources/Data/Combat.json"
        effect = '#SplashDamage(\\"damage\\":3,\\"range\\":1.5,\\"maxTargets\\":2)'
        planted = '#Print(\\"text\\":\\"splash\\")'
        text = read(path).replace(effect, planted, 1)
        found = self.assert_only({path: replace_once(effect, planted)}, "placeholders", path,
                                 line_of(text, planted), "splash_damage_effect")
        self.assertIn("ItemEffectConfig.effect", found)

    def test_empty_rewards_where_the_game_pays_fail(self):
        cases = [
            # A chapter task pays when completed.
            ("resources/Data/Map.json", '"rewardScript": "#AddCurrency(\\"currency\\":\\"gold\\",\\"amount\\":30)",\n'
             '          "dialogue": "",\n          "sceneElements": [\n            "hut"',
             '"rewardScript": "",\n          "dialogue": "",\n          "sceneElements": [\n            "hut"',
             ('"chapter_1"', '"rewardScript": ""'), "chapter_1"),
            # A camp step of a manual table pays when the player completes it.
            ("resources/Data/Island.json", '"rewards": "#AddCurrency(\\"currency\\":\\"gold\\",\\"amount\\":800)'
             ' #AddCurrency(\\"currency\\":\\"diamond\\",\\"amount\\":10)"', '"rewards": ""',
             ('"dv_building_unlocks_main"', '"requirement": 20,', '"rewards": ""'), "dv_building_unlocks_main"),
        ]
        for path, old, new, needles, key in cases:
            with self.subTest(key):
                text = read(path).replace(old, new, 1)
                self.assert_only({path: replace_once(old, new)}, "placeholders", path, line_of(text, *needles), key)

    def test_a_tutorial_view_that_draws_nothing_fails_at_its_step(self):
        view = "resources/Templates/Tutorial/CraftHint.json"
        empty = json.dumps({"object": {"name": "CraftHint", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}})
        flows = read("resources/Tutorial/TutorialFlows.json")
        found = self.assert_only({view: empty}, "placeholders", "resources/Tutorial/TutorialFlows.json",
                                 line_of(flows, '"production_intro_1"'), "tutorial step production_intro_1")
        self.assertIn("Tutorial/CraftHint", found)

    def test_an_event_out_of_its_rotation_is_dated_only_in_the_past(self):
        path = "resources/Data/Events.json"
        rotation = '"dv_plinko_event_rotation": {\n    "EventRotationConfig": {\n      "isEnabled": true'
        text = read(path)
        found = self.assert_only({path: replace_once(rotation, rotation.replace("true", "false"))}, "live", path,
                                 line_of(text, '"dv_plinko_event": {', '"startDateEpoch"'), "dv_plinko_event",
                                 "--today", "2026-12-30")
        self.assertIn("dated 2025-12-25 to 2026-01-15", found)

    def test_a_rotation_of_an_event_without_live_dates_fails(self):
        path = "resources/Data/Events.json"
        old = '      "eventIds": [\n        "dv_grind_event"\n      ],'
        new = '      "eventIds": [\n        "dv_grind_event",\n        "golden_tv"\n      ],'
        text = read(path).replace(old, new, 1)
        found = self.assert_only({path: replace_once(old, new)}, "live", path,
                                 line_of(text, '"dv_event_rotation"', '"golden_tv"'), "dv_event_rotation")
        self.assertIn("golden_tv has no live dates", found)

    def test_a_product_that_ends_within_two_years_fails(self):
        path = "resources/Data/Shop.json"
        old = '"duration": 172800,\n      "refreshCron": "",\n      "endTimeEpoch": 0'
        new = old.replace('"endTimeEpoch": 0', '"endTimeEpoch": 1800000000')
        text = read(path).replace(old, new, 1)
        self.assert_only({path: replace_once(old, new)}, "live", path, line_of(text, '"endTimeEpoch": 1800000000'),
                         "starter_offer", "--today", "2026-12-30")

    def test_crons_that_never_fire_fail(self):
        path = "resources/Data/Events.json"
        for cron, why in (("0 0 30 2 *", "never fires"), ("61 * * * *", "does not read as a cron")):
            with self.subTest(cron):
                old = '"resetCronString": "0 0 * * 1"'
                new = '"resetCronString": "%s"' % cron
                text = read(path).replace(old, new, 1)
                found = self.assert_only({path: replace_once(old, new)}, "live", path, line_of(text, new),
                                         "butterfly_event")
                self.assertIn(why, found)


class TodayTest(unittest.TestCase):
    """Recurrence judged over the two years from --today."""

    def test_each_date_finds_what_runs_out_within_two_years(self):
        cases = [
            # Today: the rotations, the seasons to 2028 and the airdrop's window reach past 2028-12-30.
            ("2026-12-30", set()),
            # The window ends next month and the last season with it; the rotations still come round.
            ("2028-12-01", {"airdrop_config", "season_pass_2028"}),
            # Long after: only the rotations recur.
            ("2031-06-01", {"airdrop_config", "season_pass_2028"}),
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
