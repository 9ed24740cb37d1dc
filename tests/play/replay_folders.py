"""A long headless run over a data folder at a given date logs no line that
says content is missing: a term without English, a sprite or template that is
not there, an id that names nothing, a transition the UI scene does not have.

    replay_folders.py ISLES_BINARY CLOCK WORK_DIR [PLAY_DIR [FOLDER ...]]

Without PLAY_DIR the run starts a new player in a fresh folder (the tutorial
on, as a new player has it). With it, every data folder a play script left
under PLAY_DIR (each folder holding a gameDB, or only the FOLDERs named) is
copied to WORK_DIR and run over as it was left. The lines found are listed by
kind, then by line, with the folders that logged them.
"""
import os
import re
import shutil
import subprocess
import sys

FRAMES = 3600

# What the game logs for each kind of missing content.
KINDS = [
    ("missing-term", re.compile(r'Missing term "')),
    ("missing-sprite", re.compile(r"; drawing a placeholder$|\[SpriteLoader\]Invalid (sprite|atlas|path)")),
    ("missing-template", re.compile(r'No object template at resource path "')),
    ("missing-transition", re.compile(r"no transition with the id ")),
    ("unknown-id", re.compile("|".join([
        r"Config entry not found ",
        r"Meta entry not found ",
        r"Config id cannot be null",
        r"No currency with the id ",
        r"No currency configuration for the flying currency ",
        r": no plant configuration ",
        r"which has no MiniGameConfig",
        r"names no butterfly-event configuration",
        r": the rotation's event ",
        r"is neither a pet nor a worker configuration",
        r"has no configuration for the id ",
        r"No fund configuration ",
        r"Unknown popup \"",
        r"names nothing",
    ]))),
]
# A log line's frame, e.g. "W [491] [Source]text".
FRAME = re.compile(r"^([WE]) \[\d+\] ")


def kind_of(line):
    for kind, pattern in KINDS:
        if pattern.search(line):
            return kind
    return None


def folders_under(play_dir, names):
    if names:
        return names
    found = []
    for root, dirs, files in os.walk(play_dir):
        dirs.sort()
        if "gameDB" in files:
            found.append(os.path.relpath(root, play_dir))
    return found


def main(argv):
    if len(argv) < 4:
        print(__doc__)
        return 2
    isles, clock, work = os.path.abspath(argv[1]), argv[2], os.path.abspath(argv[3])
    play_dir = os.path.abspath(argv[4]) if len(argv) > 4 else None
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if play_dir is None:
        runs = ["fresh"]
        os.makedirs(os.path.join(work, "fresh"))
    else:
        runs = folders_under(play_dir, argv[5:])
        if not runs:
            print(f"FAIL: no data folder under {play_dir}")
            return 1
        for folder in runs:
            source = os.path.join(play_dir, folder)
            if not os.path.isfile(os.path.join(source, "gameDB")):
                print(f"FAIL: {source} holds no gameDB")
                return 1
            shutil.copytree(source, os.path.join(work, folder))

    failures = []
    found = {}  # kind -> line -> [folder, ...]
    for folder in runs:
        log = os.path.join(work, folder + ".log")
        with open(log, "w") as out:
            rc = subprocess.call([isles, "--headless", "--seed", "1", "--clock", clock, "--frames", str(FRAMES),
                                  "--data-dir", os.path.join(work, folder)], stdout=out, stderr=out, cwd=work)
        if rc != 0:
            failures.append(f"the run over {folder} failed with {rc} (see {log})")
        with open(log, encoding="utf-8", errors="replace") as lines:
            for line in lines:
                line = FRAME.sub(r"\1 ", line.rstrip("\n"))
                kind = kind_of(line)
                if kind:
                    found.setdefault(kind, {}).setdefault(line, []).append(folder)

    total = sum(len(folders) for lines in found.values() for folders in lines.values())
    for kind, _ in KINDS:
        if kind not in found:
            continue
        lines = found[kind]
        print(f"{kind}: {sum(len(f) for f in lines.values())} lines, {len(lines)} different")
        for line, folders in sorted(lines.items()):
            where = sorted(set(folders))
            print(f"  {len(folders)} x {line}")
            print(f"      in {', '.join(where)}")
    for failure in failures:
        print("FAIL: " + failure)
    if total:
        groups = sum(len(lines) for lines in found.values())
        print(f"FAIL: {total} lines of missing content in {groups} groups over {len(runs)} folders at {clock}")
    if failures or total:
        return 1
    print(f"no missing content over {len(runs)} folders at {clock}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
