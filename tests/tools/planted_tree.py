"""Runs a tree check over a temporary tree of planted files."""

import os
import subprocess
import sys
import tempfile


def run_on_tree(script, tree, *flags):
    """The check's exit code and output over a tree of {path: text}."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in tree.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, script, *flags, root], capture_output=True, text=True)
        return done.returncode, done.stdout
