"""The record-read check: reads through the save service's recovery pass,
each planted raw read fails with the offending file and line, and the
project's own tree passes."""

import os
import subprocess
import sys
import unittest

from planted_tree import run_on_tree

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "check-records")


def run(tree=None):
    if tree is None:
        done = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        return done.returncode, done.stdout
    return run_on_tree(SCRIPT, tree)


CLEAN = {
    # The service itself, the store and the guarded sites read raw.
    "save/SaveService.h": "auto m = Load<MetaSaveData>(kMetaKey);\n",
    "save/SaveService.cpp": "auto t = persistenceService->GetData(key);\n",
    "save/persistence/CorePersistenceService.cpp": "auto t = persistenceService->GetData(PERSISTENCE_KEY);\n",
    "game/player/PlayerDataLoader.cpp": "save.Guard(k, [&] { r = save.LoadByField<MetaSaveData>(k, f); }, u);\n",
    "game/player/migrations/MigrateTo0_86_0.cpp": "stored = services.save->Load<Record>(key);\n",
    "game/world/level/EnteringLevelGameStateSystem.cpp": "record = service->LoadByField<BoardSaveData>(id, unread);\n",
    # Everyone else goes through the recovery; names that only look alike pass.
    "game/tasks/tutorial/TutorialPersistency.cpp": "return service->LoadOrSetAside<Data>(kKey, check);\n",
    "game/map/chapters/ChapterLoadSystems.cpp": (
        "collector(GameMatcher::LoadChapter());\nrequest.RemoveLoadChapter();\n"
        "state->AddLoadWorld(id);\n// save->LoadChapter(id) in a comment\nconst char* s = \"save->Load<R>\";\n"),
    "tests/game/SomeTest.cpp": "auto r = save->Load<MetaSaveData>(\"meta_data\");\n",
}


class CheckRecordsTest(unittest.TestCase):
    def test_reads_through_the_recovery_pass(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)

    def test_the_projects_tree_passes(self):
        code, out = run()
        self.assertEqual(code, 0, out)

    def test_each_planted_raw_read_fails_naming_file_and_line(self):
        cases = [
            ("game/tasks/tutorial/TutorialPersistency.cpp", "\nreturn service->Load<Data>(kKey);\n", ":2:"),
            ("game/map/chapters/ChapterLoadSystems.cpp", "record = services_.save->LoadChapter(id);\n", ":1:"),
            ("game/events/road_board/RoadBoardSystems.cpp", "auto r = save->LoadRoadBoard();\n", ":1:"),
            ("game/map/map/MapGameStateSystems.cpp", "auto r = GameServices::Save()->LoadMap();\n", ":1:"),
            ("screens/popups/SavePopup.cpp", "\n\nauto m = save.LoadMeta();\n", ":3:"),
            ("game/world/level/LevelSystems.cpp", "auto w = save->LoadWorld(id);\n", ":1:"),
            ("game/shop/Shop.cpp", "auto r = save->template LoadByField<MetaSaveData>(k, f);\n", ":1:"),
            ("app/Debug.cpp", "auto text = AppServices::Persistence()->GetData(\"meta_data\");\n", ":1:"),
            ("services/Sync.cpp", "int n = persistence->Get(\"tutorial\", 0);\n", ":1:"),
        ]
        for rel, text, line in cases:
            with self.subTest(rel=rel):
                tree = dict(CLEAN)
                tree[rel] = text
                code, out = run(tree)
                self.assertEqual(code, 1, out)
                self.assertIn(rel + line, out)


if __name__ == "__main__":
    unittest.main()
