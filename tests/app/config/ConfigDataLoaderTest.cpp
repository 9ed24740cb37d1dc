/*
 * Runs ConfigDataLoader over small JSON files written for each test and checks which files it
 * reads, in what order, how fast, and how it stops on a bad one. A test first writes an index and
 * its data files below the resource root, then calls Run, which starts the loader as a routine and
 * steps frames until one of the two end callbacks fires. The loaded records are then looked up
 * through ConfigManager. They live in the process-wide Contexts, so these are reset around every
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/config/ConfigDataLoader.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// An empty behaviour, needed only because a routine has to be started on one.
class Host final : public engine::Behaviour {};

class ConfigDataLoaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The contexts are a process-wide singleton, so records from an earlier test would otherwise
    // still be found here.
    Contexts::sharedInstance().Reset();
    root = dataDir() / "res";
    // The directory must exist before Write is called, as an output file stream does not create
    // missing directories.
    std::filesystem::create_directories(root / "Data");
    engine().resources().SetRoot(root);
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text is fully on disk
    // before the load begins.
    std::ofstream(root / "Data" / (name + ".json")) << text;
  }
  // Runs the load to its end: a frame a file at most.
  void Run(std::optional<std::vector<std::string>> keys, ConfigDataLoader::Progress progress = nullptr) {
    // Both results are cleared because a test may call Run several times, and the loop below would
    // stop at once on an old result.
    completed = false;
    failure.clear();
    host->StartRoutine(loader.Run(
        "Data/", std::move(progress), [this] { completed = true; }, std::move(keys),
        [this](const std::string& error) { failure = error; }));
    // The limit of ten frames ends a load that neither completes nor fails; the test then sees
    // completed still false and an empty failure.
    for (int frame = 0; frame < 10 && !completed && failure.empty(); ++frame) RunFrames(1);
  }

  std::filesystem::path root;
  Host* host = nullptr;
  ConfigDataLoader loader;
  bool completed = false;
  std::string failure;
};

TEST_F(ConfigDataLoaderTest, ActiveVariantKeysPickTheFirstMatchingFileInIndexOrder) {
  // The caller passes k2 before k1, but the index lists k1 first, so PlantsA is the file that
  // replaces Plants.
  Write("Index", R"({"dataFiles": ["Plants"], "variants": {"Plants": {"k1": "PlantsA", "k2": "PlantsB"}}})");
  Write("Plants", R"({"plant": {"Info": {"name": "base"}}})");
  Write("PlantsA", R"({"plant": {"Info": {"name": "a"}}})");
  Write("PlantsB", R"({"plant": {"Info": {"name": "b"}}})");
  std::vector<std::string> hooks;
  // This hook is registered under the listed name, yet it still runs when a variant is loaded in
  // its place, and receives the one record of that variant.
  loader.RegisterPostLoadMethod(
      "Plants", [&](const std::vector<ConfigEntity*>& e) { hooks.push_back("Plants " + std::to_string(e.size())); });
  // A second hook under the same name is not taken: "second" must not show up in the list below.
  loader.RegisterPostLoadMethod("Plants", [&](const std::vector<ConfigEntity*>&) { hooks.push_back("second"); });
  loader.RegisterPostLoadMethod("PlantsA", [&](const std::vector<ConfigEntity*>&) { hooks.push_back("PlantsA"); });
  // Raised for this run alone, for the "Loading data file" line checked below. The flag is static,
  // so it is lowered again at once.
  Dbg::isLoggable = true;
  Run(std::vector<std::string>{"k2", "k1"});
  Dbg::isLoggable = false;
  EXPECT_TRUE(completed);
  EXPECT_EQ(ConfigManager::GetConfig("plant")->info().name, "a");
  EXPECT_EQ(hooks, (std::vector<std::string>{"Plants 1", "PlantsA"}));
  EXPECT_TRUE(log.Contains("Loading data file PlantsA"));
}

TEST_F(ConfigDataLoaderTest, WithoutActiveKeysTheFilesLoadAsListed) {
  // The index does offer a variant, but without active keys it must be ignored. Both files
  // describe the record "plant", so the test also shows that a later file adds its components to
  // an existing record.
  Write("Index", R"({"dataFiles": ["Plants", "More"], "variants": {"Plants": {"k1": "PlantsA"}}})");
  Write("Plants", R"({"plant": {"Info": {"name": "base"}}})");
  Write("More", R"({"plant": {"Tag": {"tags": "x"}}})");
  Run(std::nullopt);
  EXPECT_TRUE(completed);
  ConfigEntity* plant = ConfigManager::GetConfig("plant");
  EXPECT_EQ(plant->info().name, "base");
  EXPECT_TRUE(plant->hasTag());
}

// Whatever cannot be read stops the load there, named, and it never
// completes: running on with part of the configuration would let the next
// save drop every record of the missing part.
TEST_F(ConfigDataLoaderTest, WhatCannotBeReadStopsTheLoadWithAnErrorNamingIt) {
  struct Case {
    const char* name;
    const char* index;  // null: no index
    const char* error;
  };
  const Case cases[] = {
      {"no index", nullptr, "Asset not found Data/Index"},
      {"an index that is not JSON", "{oops", "The data index Data/Index cannot be read"},
      {"a missing file", R"({"dataFiles": ["Good", "Nowhere", "Later"]})", "Asset not found Data/Nowhere"},
      {"a file that is not JSON", R"({"dataFiles": ["Good", "Broken", "Later"]})",
       "The data file Data/Broken cannot be read"},
  };
  // Good stands before the bad file in the index and Later after it, so Later's record tells
  // whether the loader went on past the failure.
  Write("Good", R"({"good": {"Info": {"name": "good"}}})");
  Write("Broken", "{not json");
  Write("Later", R"({"later": {"Info": {"name": "later"}}})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Contexts::sharedInstance().Reset();
    // Removing a file that is not there is no error, so this also works for the first case.
    // Without it, a case with no index would read the one left by another case.
    std::filesystem::remove(root / "Data" / "Index.json");
    if (c.index) Write("Index", c.index);
    log.Clear();
    Run(std::nullopt);
    EXPECT_FALSE(completed);
    EXPECT_NE(failure.find(c.error), std::string::npos) << failure;
    int errors = 0;
    // The comparison adds 1 for each error line; the failure must be logged exactly once as well
    // as handed to the callback.
    for (const auto& line : log.lines()) errors += line.severity == engine::LogSeverity::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(c.error));
    EXPECT_FALSE(ConfigManager::HasConfig("later"));
  }
}

// Each file is reported once it is in, and shown for a frame before the next.
TEST_F(ConfigDataLoaderTest, ReportsEveryFileAndLoadsOneAFrame) {
  Write("Index", R"({"dataFiles": ["A", "B", "C"]})");
  for (const char* name : {"A", "B", "C"}) Write(name, "{}");
  std::vector<std::pair<int64_t, float>> reports;  // (frame, progression)
  // The file number plus its own progress, over the number of files, gives the overall
  // progression. With three files the reports must come to 1/3, 2/3 and 1.
  Run(std::nullopt, [&](int32_t file, int32_t files, float progress) {
    reports.emplace_back(engine().time().frameCount, (static_cast<float>(file) + progress) / static_cast<float>(files));
  });
  EXPECT_TRUE(completed);
  // One report for each data file and none for the index.
  ASSERT_EQ(reports.size(), 3u);
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_FLOAT_EQ(reports[i].second, static_cast<float>(i + 1) / 3.0f);
    if (i > 0) {
      // Two files read in the same frame would give equal frame counts, and an idle frame in
      // between would give a gap of two.
      EXPECT_EQ(reports[i].first, reports[i - 1].first + 1);
    }
  }
}

}  // namespace
