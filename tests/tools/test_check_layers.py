"""The layering check: a clean tree passes, each planted violation fails
with the offending file and line."""

import os
import unittest

from planted_tree import run_on_tree

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")


def run(tree, *flags):
    return run_on_tree(SCRIPT, tree, *flags)


CLEAN = {
    "platform/engine/Engine.h": '#include "platform/engine/Time.h"\n#include <chrono>\nauto t = std::chrono::system_clock::now();\n',
    "framework/utils/Dbg.h": '#include "platform/engine/Log.h"\n',
    "ecs/Contexts.h": '#include "framework/utils/Dbg.h"\n#include "generated/ConfigContext.h"\n',
    "core/config/ConfigManager.cpp": '#include "save/SaveService.h"\n#include "framework/services/AppServices.h"\n',
    "game/combat/items/RarityData.load.cpp": '#include "game/combat/items/Rarity.h"\n#include "ecs/support/ConfigText.h"\n',
    "save/SaveService.cpp": '// not std::random_device, only a comment\nconst char* s = "time(nullptr)";\n',
    "app/main.cpp": '#include "app/Init.h"\n#include "save/SaveService.h"\n',
    "game/island/board/BoardSystem.cpp": '#include "core/grid/Grid.h"\n#include "game/world/hero/Hero.h"\n',
    "screens/popups/ShopPopup.cpp": '#include "game/shop/shop/ShopData.h"\n#include "ui/frames/UIPopup.h"\n',
    "devtools/console/Console.cpp": '#include "screens/hud/HudViewModels.h"\n',
    "tests/app/InitTest.cpp": '#include "app/Init.h"\n#include <random>\nstd::random_device d;\n',
}


class CheckLayersTest(unittest.TestCase):
    def test_the_allowed_edges_pass(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)

    def test_each_planted_violation_fails_naming_file_and_line(self):
        cases = [
            ("save/SaveService.h", '#pragma once\n#include "app/AppServices.h"\n', "save/SaveService.h:2:"),
            ("platform/engine/Scene.cpp", '#include "framework/utils/Dbg.h"\n', "platform/engine/Scene.cpp:1:"),
            ("framework/script/VelkScript.cpp", '\n\n#include "ecs/Contexts.h"\n', "framework/script/VelkScript.cpp:3:"),
            ("ecs/Contexts.cpp", '#include "core/config/ConfigManager.h"\n', "ecs/Contexts.cpp:1:"),
            ("core/Clock.cpp", 'auto now = std::chrono::system_clock::now();\n', "core/Clock.cpp:1:"),
            ("framework/utils/Guid.cpp", 'static std::random_device device;\n', "framework/utils/Guid.cpp:1:"),
            ("ui/Thing.cpp", 'void f() { SDL_GetTicks(); }\n', "ui/Thing.cpp:1:"),
            # The floors of the feature layer: core below features below screens.
            ("core/stats/Stats.cpp", '#include "game/island/boosters/Booster.h"\n', "core/stats/Stats.cpp:1:"),
            ("save/SaveService.cpp", '\n#include "game/player/PlayerDataLoader.h"\n', "save/SaveService.cpp:2:"),
            ("game/world/level/Level.cpp", '#include "screens/popups/LevelPopup.h"\n', "game/world/level/Level.cpp:1:"),
            ("services/ads/Ads.cpp", '#include "devtools/console/Console.h"\n', "services/ads/Ads.cpp:1:"),
            ("ui/meta/ShopPage.cpp", '#include "game/shop/shop/ShopViewModel.h"\n', "ui/meta/ShopPage.cpp:1:"),
        ]
        for rel, text, where in cases:
            with self.subTest(rel=rel):
                tree = dict(CLEAN)
                tree[rel] = text
                code, out = run(tree)
                self.assertEqual(code, 1, out)
                self.assertIn(where, out)

    def test_a_ui_include_of_a_feature_names_the_way_round(self):
        tree = dict(CLEAN)
        tree["ui/meta/ShopPage.cpp"] = '#include "game/shop/shop/ShopViewModel.h"\n'
        code, out = run(tree)
        self.assertEqual(code, 1, out)
        self.assertIn("service locators or a core interface", out)

    def test_a_top_folder_the_map_does_not_name_fails_saying_where_to_name_it(self):
        tree = dict(CLEAN)
        tree["widgets/Dial.cpp"] = '#include "ui/frames/UIPopup.h"\n'
        code, out = run(tree)
        self.assertEqual(code, 1, out)
        self.assertIn("widgets/: a top-level folder in no layer: name it in TOPS of scripts/check-layers", out)

    def test_the_graph_counts_includes_between_floors(self):
        code, out = run(CLEAN, "--graph")
        self.assertEqual(code, 0, out)
        rows = {tuple(line.split()[:3:2]): int(line.split()[3]) for line in out.splitlines()[1:]}
        self.assertEqual(rows, {("core", "core"): 1, ("features", "core"): 1, ("features", "features"): 1,
                                ("screens", "core"): 1, ("screens", "features"): 1, ("screens", "screens"): 1})
        self.assertNotIn("up", out.split("\n", 1)[1])


if __name__ == "__main__":
    unittest.main()
