#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/config/ConfigDataLoader.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/game/core/config/config.ecs.h"
#include "game/core/config/ConfigManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class Host final : public engine::Behaviour {};

class ConfigDataLoaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Contexts::sharedInstance().Reset();
    root = dataDir() / "res";
    std::filesystem::create_directories(root / "Data");
    engine().resources().SetRoot(root);
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(root / "Data" / (name + ".json")) << text; }
  void Run(std::optional<std::vector<std::string>> keys) {
    host->StartRoutine(loader.Run("Data/", nullptr, [this] { completed = true; }, std::move(keys)));
    RunFrames(1);
  }

  std::filesystem::path root;
  Host* host = nullptr;
  ConfigDataLoader loader;
  bool completed = false;
};

TEST_F(ConfigDataLoaderTest, ActiveVariantKeysPickTheFirstMatchingFileInIndexOrder) {
  Write("Index", R"({"dataFiles": ["Plants"], "variants": {"Plants": {"k1": "PlantsA", "k2": "PlantsB"}}})");
  Write("Plants", R"({"plant": {"Info": {"name": "base"}}})");
  Write("PlantsA", R"({"plant": {"Info": {"name": "a"}}})");
  Write("PlantsB", R"({"plant": {"Info": {"name": "b"}}})");
  std::vector<std::string> hooks;
  loader.RegisterPostLoadMethod("Plants", [&](const std::vector<ConfigEntity*>& e) { hooks.push_back("Plants " + std::to_string(e.size())); });
  loader.RegisterPostLoadMethod("Plants", [&](const std::vector<ConfigEntity*>&) { hooks.push_back("second"); });
  loader.RegisterPostLoadMethod("PlantsA", [&](const std::vector<ConfigEntity*>&) { hooks.push_back("PlantsA"); });
  Dbg::isLoggable = true;
  Run(std::vector<std::string>{"k2", "k1"});
  Dbg::isLoggable = false;
  EXPECT_TRUE(completed);
  EXPECT_EQ(ConfigManager::GetConfig("plant")->info().name, "a");
  EXPECT_EQ(hooks, (std::vector<std::string>{"Plants 1", "PlantsA"}));
  EXPECT_TRUE(log.Contains("Loading data file PlantsA"));
}

TEST_F(ConfigDataLoaderTest, WithoutActiveKeysTheFilesLoadAsListed) {
  Write("Index", R"({"dataFiles": ["Plants", "More"], "variants": {"Plants": {"k1": "PlantsA"}}})");
  Write("Plants", R"({"plant": {"Info": {"name": "base"}}})");
  Write("More", R"({"plant": {"Tag": {"tags": "x"}}})");
  Run(std::nullopt);
  EXPECT_TRUE(completed);
  ConfigEntity* plant = ConfigManager::GetConfig("plant");
  EXPECT_EQ(plant->info().name, "base");
  EXPECT_TRUE(plant->hasTag());
}

TEST_F(ConfigDataLoaderTest, AMissingIndexEndsWithoutCompletingAndAMissingFileIsNamed) {
  Run(std::nullopt);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(log.Contains("Asset not found Data/Index"));
  Write("Index", R"({"dataFiles": ["Nowhere"]})");
  Run(std::nullopt);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(log.Contains("Asset not found Data/Nowhere"));
}

}  // namespace
