"""The content check: the shipped content passes, and each planted fault
fails naming its file and line."""

import os
import unittest

from content_tree import ROOT, replace_once, run_check, run_planted


class ShippedContentTest(unittest.TestCase):
    def test_the_shipped_content_passes(self):
        code, out = run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("content: 0 findings", out)


class WrittenTwiceTest(unittest.TestCase):
    def test_a_key_written_twice_fails_at_its_second_writing(self):
        # JSON keeps the last of two equal keys: the first text or record is lost unseen.
        english = "resources/Localization/English.json"
        currencies = "resources/Data/Currencies.json"
        code, out = run_planted({
            english: replace_once('"UI/task/claim": "Claim",\n', '"UI/task/claim": "Claim",\n  "UI/task/claim": "Take",\n'),
            currencies: replace_once('  "xp": {', '  "gold": {"Tag": {"tags": "currency"}},\n  "xp": {'),
        })
        self.assertEqual(code, 1, out)
        with open(os.path.join(ROOT, english), encoding="utf-8") as f:
            claim = f.read().split("\n").index('  "UI/task/claim": "Claim",') + 2
        with open(os.path.join(ROOT, currencies), encoding="utf-8") as f:
            gold = f.read().split("\n").index('  "xp": {') + 1
        self.assertIn('%s:%d: terms: the term "UI/task/claim" is written twice' % (english, claim), out)
        self.assertIn('%s:%d: ids: "gold" is written twice' % (currencies, gold), out)


if __name__ == "__main__":
    unittest.main()
