"""Runs the content check over a copy of the project's resources and code
with planted edits, so a test plants one fault in content the game ships."""

import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-content")
# platform/ for the field tables of the engine's own component types.
COPIED = ("resources", "app", "core", "devtools", "framework", "game", "platform", "save", "screens", "services",
          "ui")


def run_check(*flags, root=ROOT):
    done = subprocess.run([sys.executable, SCRIPT, *flags, root], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def run_planted(edits, *flags):
    """The check's exit code and output over the project with `edits`
    ({path from the project: a function of the old text to the new, or the
    new text itself})."""
    with tempfile.TemporaryDirectory() as root:
        for folder in COPIED:
            if os.path.isdir(os.path.join(ROOT, folder)):
                shutil.copytree(os.path.join(ROOT, folder), os.path.join(root, folder),
                                copy_function=_copy)
        for rel, edit in edits.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            old = ""
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    old = f.read()
            new = edit(old) if callable(edit) else edit
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
        return run_check(*flags, root=root)


def _copy(src, dst):
    # Images and sounds are only looked up by name: an empty file stands in.
    if src.endswith((".png", ".jpg", ".wav", ".ogg")):
        open(dst, "w").close()
        return dst
    return shutil.copy2(src, dst)


def replace_once(old, new):
    """An edit that replaces the first `old` in a file, failing when it is not there."""
    def edit(text):
        if old not in text:
            raise AssertionError("%r is not in the file to plant into" % old)
        return text.replace(old, new, 1)
    return edit
