/*
 * Puts a meta_data record holding one MapProgression component into a RecordingStore, loads it
 * through PlayerDataLoader, and checks the component, the warnings and what SaveMeta writes back.
 * Data runs from the store's values through SaveService into the shared meta context, then back
 * into the same store. The context outlives both a test and a round of the case loop, so it is
 * emptied before each load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestStores.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/player/PlayerDataLoader.h"
#include "generated/MetaContext.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "save/SaveService.h"
#include "save/persistence/CorePersistenceService.h"
#include "support/EngineFixture.h"

// The camp's progression as the player's record loads it: what the game
// never writes comes back bounded, once with a warning, and is saved so.
namespace {

using testing_support::RecordedReports;
using testing_support::RecordingStore;

// core is built over store, and save over both, so the raw pointers between them hold only while
// that order of lifetimes is kept: TearDown frees save first, then core.
class MapProgressionLoadTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // Three levels, so 2 is the last index inside the table, and the case with index 9 lies well
    // past it.
    ConfigManager::LoadJsonData(R"json({"map_progression": {"MapProgressionConfig": {"levels": [
      {"requirement": 0}, {"requirement": 10}, {"requirement": 20}]}}})json");
    core = std::make_unique<CorePersistenceService>(&store);
    save = std::make_unique<SaveService>(&store, core.get(), nullptr, nullptr, &reports);
    save->SetGameLaunched(true);
  }
  void TearDown() override {
    save.reset();
    core.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }

  Contexts& contexts = Contexts::sharedInstance();
  RecordingStore store;
  RecordedReports reports;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<SaveService> save;
};

TEST_F(MapProgressionLoadTest, OutOfRangeIndexAndPointsAreClampedWithAWarningEachAndSavedSo) {
  struct Warning {
    const char* field;
    const char* was;
    const char* now;
  };
  struct Case {
    const char* stored;  // the MapProgression component as stored
    int32_t index;
    double points;
    std::vector<Warning> warned;
  };
  // A value can be out of range in two ways: beyond 32 bits as a whole number, which names the
  // field by component in the warning, or out of range for the component itself, which names the
  // field alone. 1e300 has no whole-number form in the JSON, so the first pass leaves it to the
  // second.
  const std::vector<Case> cases = {
      {R"({"currentIndex": 1, "progression": 2147483648})",
       1,
       2147483647,
       // Caught first by the pass that keeps every whole number within 32 bits.
       {{"MapProgression.progression", "2147483648", "2147483647"}}},
      {R"({"currentIndex": 1, "progression": 1e300})", 1, 2147483647, {{"progression", "1e+300", "2147483647"}}},
      {R"({"currentIndex": 2, "progression": -0.5})", 2, 0, {{"progression", "-0.5", "0"}}},
      {R"({"currentIndex": -3, "progression": -7})", 0, 0, {{"currentIndex", "-3", "0"}, {"progression", "-7", "0"}}},
      // Past a shortened table stays: the views read the last level.
      {R"({"currentIndex": 9, "progression": 12.5})", 9, 12.5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Without this, a component left by the previous case could satisfy hasMapProgression() even
    // if the load created none.
    contexts.meta().DestroyAllEntities();
    store.values["meta_data"] = R"({"appVersion": "0.1.0", "playerLevel": 3, "currentLevel": 1,
                                    "mapProgression": {"MapProgression": )" +
                                std::string(c.stored) + "}}";
    // A capture opened in each round keeps the warnings of earlier cases out of the count below.
    const testing_support::LogCapture log;
    ASSERT_TRUE(PlayerDataLoader(contexts, *save, [](const std::string&) { return false; }).Load());
    ASSERT_TRUE(contexts.meta().hasMapProgression());
    EXPECT_EQ(contexts.meta().mapProgression().currentIndex, c.index);
    EXPECT_EQ(contexts.meta().mapProgression().progression, c.points);
    // Counts the wording shared by both kinds of warning. A value clamped by the first pass, such
    // as 2147483648, must therefore not be reported again by the second.
    EXPECT_EQ(log.Count("of the save record meta_data held"), c.warned.size());
    for (const Warning& w : c.warned)
      EXPECT_TRUE(log.Contains("The field mapProgression." + std::string(w.field) +
                               " of the save record meta_data held " + w.was +
                               ", outside what the game can hold; it was clamped to " + w.now))
          << w.field;

    // Saving and parsing the stored text again shows that the clamped values reach the record, not
    // just the component in memory.
    save->SaveMeta(true);
    const Json saved = Json::parse(store.values.at("meta_data"))["mapProgression"]["MapProgression"];
    EXPECT_EQ(saved["currentIndex"].get<int32_t>(), c.index);
    EXPECT_EQ(saved["progression"].get<double>(), c.points);
  }
}

}  // namespace
