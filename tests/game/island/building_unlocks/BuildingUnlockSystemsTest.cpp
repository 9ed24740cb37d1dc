/*
 * Checks how the building unlock level moves and what each move sets off. An automatic table
 * climbs by itself whenever the points suffice, while a manual one waits for a request mark on the
 * progression entity. Both take the next row's requirement from the points and mark the entity as
 * unlocked, but only the request path grants rewards. Their follow-up steps land in a paused
 * action queue, where the tests read them as text and start them by hand if needed.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/RewardActions.h"
#include "game/island/building_unlocks/AutoBuildingUnlockSystem.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "game/island/building_unlocks/CompleteBuildingUnlockSystem.h"
#include "game/island/building_unlocks/IslandLevelUpPopupProperties.h"
#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "game/island/building_unlocks/UpgradeBuildingAction.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "tests/game/island/building_unlocks/BuildingUnlockFixture.h"
#include "ui/registry/UIViews.h"

namespace {

using building_unlock_test::TestReward;

class BuildingUnlockSystems : public building_unlock_test::BuildingUnlockTest {
 protected:
  void SetUp() override {
    BuildingUnlockTest::SetUp();
    // Paused, so every pushed step stays in view.
    queues.DefaultQueue().SetStatus(ActionQueueStatus::Paused);
  }
  void TearDown() override {
    // Without a UI scene a shown popup stays open until hidden.
    UIViews::Popup::IslandLevelUp.ClearShown();
    // Its properties hold plain MetaEntity pointers, so it is cleared before the base class resets
    // the contexts.
    UIViews::Popup::Totems.ClearShown();
    BuildingUnlockTest::TearDown();
  }
  // Lists the steps in the order they would run, each by its ToString text, so a test compares
  // type and arguments at once.
  std::vector<std::string> Queued() {
    std::vector<std::string> steps;
    for (const auto& action : queues.DefaultQueue().PendingActions()) steps.push_back(action->ToString());
    return steps;
  }
  // Sets the same mark as the widget does; the progression has to exist already.
  void Request() { meta().buildingUnlockProgressionEntity()->isCompleteBuildingUnlock(true); }
  // One frame's end: the meta cleanup drops the unlocked mark.
  bool TakeUnlocked() {
    MetaEntity* progress = meta().buildingUnlockProgressionEntity();
    const bool unlocked = progress->isBuildingUnlocked();
    progress->isBuildingUnlocked(false);
    return unlocked;
  }

  // Belongs to the fixture, so it outlives the systems that tests create locally with a pointer to
  // it.
  ActionQueueService queues;
};

// A building's level is the number of its rows among the first rows up to the current level. At
// level 3 these are one row without a building and two for the camp, so the camp is at 2. A level
// past the table, such as 9, counts the whole table.
TEST_F(BuildingUnlockSystems, CurrentBuildingsCountTheReachedRowsOfEachBuilding) {
  struct Case {
    int32_t level;
    std::map<std::string, int32_t> buildings;
  };
  const Case cases[] = {
      {0, {}},
      {1, {}},
      {2, {{"camp", 1}}},
      {3, {{"camp", 2}}},
      {4, {{"camp", 2}, {"dock", 1}}},
      {9, {{"camp", 2}, {"dock", 1}}},
  };
  // Sets the world without Enter, which would also add the progression that the first check needs
  // to be absent.
  game().SetWorld("manual");
  EXPECT_TRUE(BuildingUnlockExtensions::GetCurrentBuildings(meta()).empty()) << "no progression yet";
  meta().SetBuildingUnlockProgression(1, 0);
  for (const Case& c : cases) {
    meta().ReplaceBuildingUnlockProgression(c.level, 0);
    EXPECT_EQ(BuildingUnlockExtensions::GetCurrentBuildings(meta()), c.buildings) << "level " << c.level;
  }
}

// The index is a level counted from 1, so 3 reads the third row, and 7 falls back to the fourth
// and last. 0 gives the first row, and -1 stands for the current level, here 2, whose row has a
// maximum of 3. A world without a table gives null, which callers have to handle.
TEST_F(BuildingUnlockSystems, BuildingDataReadsTheLevelsRowAndTheLastPastTheTable) {
  struct Case {
    int32_t index;
    int32_t maxPlantLevel;
  };
  const Case cases[] = {{1, 2}, {3, 4}, {4, 6}, {7, 6}, {0, 2}, {-1, 3}};
  Enter("manual", 2, 0);
  for (const Case& c : cases) {
    const auto* row = BuildingUnlockExtensions::GetCurrentBuildingData(meta(), c.index);
    ASSERT_NE(row, nullptr) << "index " << c.index;
    EXPECT_EQ(row->maxPlantLevel, c.maxPlantLevel) << "index " << c.index;
  }
  game().ReplaceWorld("plain");
  EXPECT_EQ(BuildingUnlockExtensions::GetCurrentBuildingData(meta(), 1), nullptr);
}

// From 8 points the first frame pays 3 and leaves 5, the second pays 4 and leaves 1, and the third
// cannot pay 6. Only one step is queued because the row reached at level 3 names no building.
TEST_F(BuildingUnlockSystems, AnAutomaticTableClimbsOneLevelAFrameKeepingTheSurplus) {
  AutoBuildingUnlockSystem system{contexts, nullptr, &queues};
  Enter("auto", 1, 8);
  struct Frame {
    int32_t level;
    double points;
    bool unlocked;
  };
  const Frame frames[] = {{2, 5, true}, {3, 1, true}, {3, 1, false}};
  for (const Frame& f : frames) {
    system.Execute();
    EXPECT_EQ(Progress().currentIndex, f.level);
    EXPECT_EQ(Progress().progression, f.points);
    EXPECT_EQ(TakeUnlocked(), f.unlocked) << "level " << f.level;
  }
  EXPECT_EQ(Queued(), (std::vector<std::string>{"UpgradeBuildingAction camp 1"}));
  std::vector<int32_t> shownLevels;
  for (const auto& shown : UIViews::Popup::IslandLevelUp.Shown()) shownLevels.push_back(shown.level);
  EXPECT_EQ(shownLevels, (std::vector<int32_t>{2, 3}));
  EXPECT_TRUE(TestReward::grantedSources.empty()) << "the automatic path grants nothing";

  // Reaching the last level shows no level-up popup.
  UIViews::Popup::IslandLevelUp.ClearShown();
  // 6 points are exactly the price of the last level, and an equal amount is enough.
  meta().ReplaceBuildingUnlockProgression(3, 6);
  system.Execute();
  EXPECT_EQ(Progress().currentIndex, 4);
  EXPECT_TRUE(UIViews::Popup::IslandLevelUp.Shown().empty());
  meta().ReplaceBuildingUnlockProgression(4, 60);
  system.Execute();
  EXPECT_EQ(Progress().currentIndex, 4) << "the top level is the last";
}

// 30 points would pay for every row, so only the missing request holds the level at 1.
TEST_F(BuildingUnlockSystems, AManualTableWaitsForTheRequest) {
  AutoBuildingUnlockSystem system{contexts, nullptr, &queues};
  Enter("manual", 1, 30);
  system.Execute();
  EXPECT_EQ(Progress().currentIndex, 1);
  EXPECT_FALSE(meta().buildingUnlockProgressionEntity()->isBuildingUnlocked());
}

TEST_F(BuildingUnlockSystems, ARequestCompletesOneLevelGrantsItsRewardsAndQueuesItsSteps) {
  CompleteBuildingUnlockSystem system{contexts, nullptr, &queues};
  // The reward only names the config id it_totem; the popup finds this entity by that id, so it
  // has to exist before its step starts.
  MetaEntity* totem = meta().CreateEntity();
  totem->AddConfigId("it_totem");
  GameEntity* hero = game().CreateEntity();
  hero->AddHero(false, engine::Vec2{});
  // Any place other than the expected one will do, so that the move on completion shows.
  hero->AddPosition(engine::Vec3{3, 3, 0});
  Enter("manual", 1, 7);
  Request();
  system.Execute();

  EXPECT_EQ(Progress().currentIndex, 2) << "one level per request";
  EXPECT_EQ(Progress().progression, 4);
  EXPECT_TRUE(TakeUnlocked());
  EXPECT_FALSE(meta().buildingUnlockProgressionEntity()->isCompleteBuildingUnlock());
  // The row has two reward calls, so its source is recorded twice.
  EXPECT_EQ(TestReward::grantedSources, (std::vector<std::string>{"camp_upgrade", "camp_upgrade"}));
  EXPECT_EQ(hero->position().value, (engine::Vec3{0.8f, -2.3f, 0}));
  EXPECT_EQ(Queued(), (std::vector<std::string>{"ShowPopupAction camp_upgrade_popup", "RewardsWithPopupAction",
                                                "UpgradeBuildingAction camp 1", "ShowPopupAction totems_popup"}));
  // The cast relies on the order just compared, where the rewards step is second.
  const auto& reward = static_cast<const RewardsWithPopupAction&>(*queues.DefaultQueue().PendingActions()[1]);
  ASSERT_EQ(reward.RewardData().items.size(), 1u) << "the totem goes to its own popup";
  EXPECT_EQ(reward.RewardData().items[0].first, "it_sword");
  // The two calls, 40 and 2 gold, are merged into one reward.
  EXPECT_EQ(reward.RewardData().currencies.at("gold")->amount, 42);
  queues.DefaultQueue().PendingActions().back()->Start();
  ASSERT_EQ(UIViews::Popup::Totems.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Totems.Shown().back().newItems, (std::vector<MetaEntity*>{totem}));

  // The 4 points left over pay the next 3, so a second request needs no new points.
  Request();
  system.Execute();
  EXPECT_EQ(Progress().currentIndex, 3);
  EXPECT_EQ(Progress().progression, 1);
  EXPECT_EQ(Queued().back(), "UpgradeBuildingAction camp 2");
}

// The mark is cleared even when nothing happens; otherwise the request would stay pending and
// complete later, once the points had grown.
TEST_F(BuildingUnlockSystems, ARequestThatCannotCompleteIsOnlyCleared) {
  struct Case {
    const char* name;
    int32_t level;
    double points;
  };
  const Case cases[] = {{"too few points", 1, 2.5}, {"top level", 4, 50}};
  CompleteBuildingUnlockSystem system{contexts, nullptr, &queues};
  for (const Case& c : cases) {
    Enter("manual", c.level, c.points);
    Request();
    system.Execute();
    EXPECT_EQ(Progress().currentIndex, c.level) << c.name;
    EXPECT_EQ(Progress().progression, c.points) << c.name;
    EXPECT_FALSE(meta().buildingUnlockProgressionEntity()->isCompleteBuildingUnlock()) << c.name;
    EXPECT_FALSE(meta().buildingUnlockProgressionEntity()->isBuildingUnlocked()) << c.name;
    EXPECT_TRUE(Queued().empty()) << c.name;
    EXPECT_TRUE(TestReward::grantedSources.empty()) << c.name;
    // With the progression gone, the next Enter adds a new one instead of replacing this one.
    meta().RemoveBuildingUnlockProgression();
  }
}

// The action completes within Start even for an unknown id, so it cannot block a queue. The
// warning count is a running total: it stays at 1 when the same id fails a second time.
TEST_F(BuildingUnlockSystems, AnUpgradeSetsTheLevelOfTheBuildingWithThatIdAndWarnsOnceOfAnIdNamingNothing) {
  GameEntity* camp = game().CreateEntity();
  camp->AddUniqueId("camp");
  camp->AddCampBuilding(1);
  struct Case {
    const char* id;
    int32_t campLevel;
    size_t warnings;
  };
  const Case cases[] = {{"camp", 3, 0}, {"nowhere", 3, 1}, {"nowhere", 3, 1}};
  for (const Case& c : cases) {
    UpgradeBuildingAction action{c.id, 3};
    action.Start();
    EXPECT_TRUE(action.IsCompleted()) << c.id;
    EXPECT_EQ(camp->campBuilding().level, c.campLevel) << c.id;
    EXPECT_EQ(log.Count("building \"nowhere\" names nothing on this level"), c.warnings) << c.id;
  }
}

}  // namespace
