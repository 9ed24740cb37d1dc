/*
 * Collects the quoted Prefabs/ paths from the game's own source text and instantiates each one, so
 * a path in code that has no loadable template fails here. SetUp installs the scene files and
 * keeps the format they return; Build instantiates through it and turns logged warnings and errors
 * into failures. The tests of single templates go through Build as well, then look at the
 * components and sprites those templates must carry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/vfx/VFXView.h"
#include "core/views/GameElementViewController.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/production_booster/ProductionBoosterNPCContextUIObject.h"
#include "game/island/production_booster/ProductionBoosterNPCViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/SpriteRenderer.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// The templates the code names by a literal path, built as the game builds
// them: each is shipped, builds, and draws no placeholder for a sprite.
class CodeTemplatesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    format = InstallSceneFiles(engine());
  }
  // The pool and the contexts are singletons that outlive a test, so both are emptied here, before
  // the base fixture goes down; otherwise the next test would start with this one's leftovers.
  void TearDown() override {
    SceneObjectPool::Instance().Reset();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }

  // Reads the sources as plain text, so a path inside a comment counts too. A literal that is only
  // the start of a path, finished at run time, has to be swapped here for the full paths it can
  // become.
  std::set<std::string> NamedByTheCode() {
    const fs::path sources = engine().resources().root().parent_path();
    // The closing quote must follow the path directly: "Prefabs/Collectables/Gold" is captured
    // without its quotes, while a literal holding a dot, a space or a hyphen is not matched.
    const std::regex literal(R"re("(Prefabs/[A-Za-z0-9_/]+)")re");
    std::set<std::string> paths;
    for (const char* folder : {"app", "framework", "game", "ui", "screens", "services", "devtools"})
      for (const auto& entry : fs::recursive_directory_iterator(sources / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The match iterators point into this string, so it needs a name and must live as long as
        // the loop.
        const std::string code = text.str();
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
          paths.insert((*it)[1].str());
      }
    // The plots popup completes its step's path with the step's look.
    if (paths.erase("Prefabs/UI/ViewModels/FarmViewModel") == 1)
      paths.insert({"Prefabs/UI/ViewModels/FarmViewModel1", "Prefabs/UI/ViewModels/FarmViewModel2"});
    return paths;
  }

  // The template built under a fresh root, failing the test on any warning
  // or error its build logs (a missing sprite draws a placeholder with one).
  engine::GameObject* Build(const std::string& path) {
    // Drops what earlier templates logged, so that a line is blamed on the path that caused it.
    log.Clear();
    std::string error;
    engine::GameObject* made = format->Instantiate(path, nullptr, error);
    // An ASSERT cannot be used in a function that returns a value, so a failed build is recorded
    // here and null is handed back; callers check it before use.
    EXPECT_NE(made, nullptr) << path << ": " << error;
    for (const auto& line : log.lines())
      if (line.severity != engine::LogSeverity::Info) ADD_FAILURE() << path << " logged: " << line.text;
    return made;
  }

  static bool DrawsItsOwnSprite(const engine::SpriteRenderer& renderer, const std::string& name) {
    return renderer.sprite && renderer.sprite->texture && renderer.sprite->name == name;
  }

  std::shared_ptr<engine::SceneFormat> format;
};

TEST_F(CodeTemplatesTest, EveryTemplateTheCodeNamesBuildsWithItsSprites) {
  const std::set<std::string> paths = NamedByTheCode();
  // With no paths found the loop below would pass without building anything.
  EXPECT_GT(paths.size(), 40u) << "the scan found too few paths";
  for (const std::string& path : paths)
    if (engine::GameObject* made = Build(path)) engine().Destroy(made);
}

TEST_F(CodeTemplatesTest, ABoardGoldPieceShowsACoinThatFollowsItsEntity) {
  engine::GameObject* gold = Build("Prefabs/Collectables/Gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_NE(gold->GetComponent<GameElementViewController>(), nullptr) << "its view follows the entity's position";
  std::vector<engine::SpriteRenderer*> renderers;
  gold->GetComponentsInChildren(renderers, true);
  // One matching renderer is enough; the others may draw something else.
  bool coin = false;
  for (const engine::SpriteRenderer* renderer : renderers) coin = coin || DrawsItsOwnSprite(*renderer, "gold");
  EXPECT_TRUE(coin) << "no gold coin drawn";
}

TEST_F(CodeTemplatesTest, TheShieldBreakIsAnEffectThatPlaysItsParticles) {
  engine::GameObject* effect = Build("Prefabs/VFX/Dungeon_Booster_ShieldBreak");
  ASSERT_NE(effect, nullptr);
  EXPECT_NE(effect->GetComponent<VFXView>(), nullptr) << "the effect service plays only a VFXView";
  auto* particles = effect->GetComponent<engine::ParticleSystem>();
  // Stops the test here, since the next check reads through the pointer.
  ASSERT_NE(particles, nullptr);
  EXPECT_FALSE(particles->main.loop) << "a break bursts once";
}

TEST_F(CodeTemplatesTest, TheProductionBoosterWidgetHoldsItsTooltipHiddenAndItsViewModel) {
  engine::GameObject* widget = Build("Prefabs/UI/ContextUIs/ProductionBoosterNPCContextUI");
  ASSERT_NE(widget, nullptr);
  auto* object = widget->GetComponent<ProductionBoosterNPCContextUIObject>();
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->tooltip.get(), nullptr);
  EXPECT_FALSE(object->tooltip->activeSelf()) << "it waits for the hero to stop";
  EXPECT_NE(widget->GetComponent<ProductionBoosterNPCViewModel>(), nullptr);
}

}  // namespace
