/*
 * Checks lookups in a three-entry level table and the performance-mode switch of a stats record.
 * The level functions take no contexts, so the fixture puts its table in the shared instance and
 * resets it after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/player_level/PlayerLevelExtensions.h"
#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"

namespace {

class PlayerLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<PlayerLevelConfigComponent_Data> levels(3);
    // Requirements are 10, 20 and 30, so a result tells which entry was read.
    for (size_t i = 0; i < levels.size(); ++i) levels[i].requiredXp = static_cast<int32_t>(10 * (i + 1));
    ConfigEntity* table = contexts.config().CreateEntity();
    table->AddUniqueId("player_level_data");
    table->AddPlayerLevelConfig(levels);
  }
  void TearDown() override { contexts.Reset(); }
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(PlayerLevel, LevelsPastTheTableReadItsLastEntry) {
  struct Case {
    int level;
    int requiredXp;
  };
  // Level 1 reads the first entry. Level 5 is held to the third and gives 30, and level 0 is held
  // to the first and gives 10.
  for (const Case& c : {Case{1, 10}, Case{3, 30}, Case{5, 30}, Case{0, 10}})
    EXPECT_EQ(PlayerLevelExtensions::GetRequiredXpToLevelUp(c.level), c.requiredXp) << c.level;
  EXPECT_EQ(PlayerLevelExtensions::GetTotalLevel(), 3);
}

TEST_F(PlayerLevel, TheLevelIsMaxedFromTheLastEntryOn) {
  // The loop replaces an existing level, so one is set first.
  contexts.meta().SetPlayerLevel(1);
  for (const auto& [level, maxed] : {std::pair{1, false}, {2, false}, {3, true}, {4, true}}) {
    contexts.meta().ReplacePlayerLevel(level);
    EXPECT_EQ(PlayerLevelExtensions::IsLevelMaxed(), maxed) << level;
  }
}

TEST(StatsDataExtensions, ANewRecordHasSeenNoChainOffer) {
  const StatsData stats = StatsDataExtensions::NewStatsData();
  EXPECT_EQ(stats.lastChainOfferIndex, -1);
  EXPECT_EQ(stats.numberOfTries, 0);
  EXPECT_FALSE(stats.isPerformanceModeEnabled);
  EXPECT_TRUE(stats.seenSkinPacks.empty());
}

TEST(StatsDataExtensions, PerformanceModeRaisesOnlyOnAChange) {
  StatsData stats = StatsDataExtensions::NewStatsData();
  std::vector<StatsData*> raised;
  const auto handler = Event<StatsData*>::Handler::From([&](StatsData* sender) { raised.push_back(sender); });
  StatsDataExtensions::OnPerformanceModeChanged.Subscribe(handler);
  // A new record is already off, so switching it off is no change and raises nothing.
  StatsDataExtensions::SetPerformanceModeEnabled(stats, false);
  EXPECT_TRUE(raised.empty());
  StatsDataExtensions::SetPerformanceModeEnabled(stats, true);
  StatsDataExtensions::SetPerformanceModeEnabled(stats, true);
  EXPECT_EQ(raised, std::vector<StatsData*>{&stats});
  EXPECT_TRUE(StatsDataExtensions::IsPerformanceModeEnabled(stats));
  // The handler refers to the local list and the event outlives this test, so it has to be
  // withdrawn before the list goes.
  StatsDataExtensions::OnPerformanceModeChanged.Unsubscribe(handler);
}

}  // namespace
