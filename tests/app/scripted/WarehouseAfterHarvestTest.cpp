/*
 * Runs the game on a headless engine from a prepared data folder, feeding it input by frame
 * number. When the run ends, two views of the same state are compared as lists of strings: the
 * warehouse entries in the dump and the rows of the open popup. The contexts and startup events
 * outlive the engine, so the test resets shared state before loading the first scene and again at
 * the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/Text.h"
#include "save/StateDump.h"
#include "screens/SceneTypes.h"
#include "screens/island/PlantViewModel.h"
#include "support/EngineFixture.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The walk-and-harvest script of the play tests, then a tap on Storage: the
// warehouse popup lists every material the walk gathered, with the amounts
// the state dump holds.
namespace {

// The run ends at frame 760, so the popup has 40 frames after the tap to open and fill its rows.
// Moving one number means checking the other.
constexpr int kStorageTapFrame = 720;
constexpr int kWarehouseAfterHarvestFrames = 760;

// Beside the resource folder the engine reads, so the test runs from any folder.
std::filesystem::path WalkScript(engine::Engine& engine) {
  // A root ending in a slash has no file name, and its parent is only the same folder without the
  // slash. So "/a/res/" first becomes "/a/res", and the last step then gives
  // "/a/tests/play/walk_and_harvest.json" with or without the slash.
  std::filesystem::path resources = engine.resources().root().lexically_normal();
  if (!resources.has_filename()) resources = resources.parent_path();
  return resources.parent_path() / "tests" / "play" / "walk_and_harvest.json";
}

TEST(WarehouseAfterHarvest, StorageListsEveryGatheredMaterialWithTheDumpsAmounts) {
  const std::filesystem::path dir = testing_support::MakeTempDir("warehouse-after-harvest");
  engine::EngineConfig config;
  config.dataDir = dir / "data";
  std::filesystem::create_directories(config.dataDir);
  // Past the tutorial: the first plant upgrade's lesson would hold the tap on Storage.
  std::ofstream(config.dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  // A fixed seed and start time keep chance and the real clock from changing what the walk
  // gathers.
  config.randomSeed = false;
  config.seed = 11;
  config.clockStart = DateTime::ParseIso("2026-06-01T12:00:00Z")->ToUnixSeconds();
  engine::Engine engine(config, std::make_unique<engine::HeadlessBackend>());
  std::string error;
  ASSERT_TRUE(engine.Start(error)) << error;
  Init::ResetForTests();
  Contexts::sharedInstance().Reset();
  RegisterStartupScenes(engine.scenes());
  const auto format = InstallSceneFiles(engine);
  ScriptFunctionTable::RegisterAll();

  std::vector<engine::ScriptedInput> steps;
  ASSERT_TRUE(engine::LoadInputScript(WalkScript(engine), engine.application().screenHeight, steps, error)) << error;
  std::vector<engine::ScriptedInput> storage;
  ASSERT_TRUE(engine::ParseInputScript(
      R"([{"frame": )" + std::to_string(kStorageTapFrame) + R"(, "type": "tap", "x": 164, "y": 908}])",
      engine.application().screenHeight, storage, error))
      << error;
  // The engine gets one script, so the Storage tap is joined to the walk's steps before they are
  // handed over.
  steps.insert(steps.end(), storage.begin(), storage.end());
  engine.input().SetScript(std::move(steps));
  ASSERT_NE(engine.scenes().Load("Init"), nullptr);
  engine.Run(kWarehouseAfterHarvestFrames);

  const std::filesystem::path shot = dir / "warehouse.png";
  EXPECT_TRUE(engine.SaveScreenshot(shot, error)) << error;
  EXPECT_GT(std::filesystem::file_size(shot), 0u);

  // What the dump says the warehouse holds.
  const Json dump = MetaDump(Contexts::sharedInstance().meta());
  std::vector<std::string> stored;
  for (const Json& entity : dump)
    if (entity.contains("Warehouse"))
      for (const auto& [id, amount] : entity["Warehouse"]["plants"].items())
        stored.push_back(id + " x" + std::to_string(amount.get<int>()));
  // Without this stop, an empty warehouse and an empty popup would compare equal and the test
  // would pass with nothing harvested.
  ASSERT_FALSE(stored.empty()) << "the walk harvested nothing";

  UIPopupLayer* layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
  ASSERT_TRUE(layer->IsActive("warehouse_popup")) << "the tap on Storage opened no warehouse";
  std::vector<std::string> shown;
  for (PlantViewModel* row : layer->Find("warehouse_popup")->Instance()->GetComponentsInChildren<PlantViewModel>())
    shown.push_back(row->Id() + " " + row->gameObject()->Find("Amount")->GetComponent<ui::Text>()->text());
  // Order counts as well as content. A row's text already carries the "x", so an id of "corn" with
  // "x5" must equal the dump's "corn x5".
  EXPECT_EQ(shown, stored);

  engine.scenes().DestroyAll();
  engine.Shutdown();
  StartupEvents::InitializationCompleted.Clear();
  testing_support::ServicesTest::Reset();
  Contexts::sharedInstance().Reset();
  // With an error code passed in, a folder that cannot be deleted does not throw and fail the
  // test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
