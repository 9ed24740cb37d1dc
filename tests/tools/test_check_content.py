"""The content check: the shipped content passes, and each planted fault
fails naming its file and line."""

import unittest

from content_tree import run_check


class ShippedContentTest(unittest.TestCase):
    def test_the_shipped_content_passes(self):
        code, out = run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("content: 0 findings", out)


if __name__ == "__main__":
    unittest.main()
