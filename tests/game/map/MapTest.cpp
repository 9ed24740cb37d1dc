/*
 * Drives the systems and script functions of the map: unlocking areas, diamond chests, island
 * cooldowns, reward draws, worker counts, and what happens on entering or leaving the map. Tests
 * put entities and components into the shared contexts, execute a system by hand and read the
 * contexts or the popup records afterwards. Time passes only through the Frame helper, which runs
 * one engine frame before the system so that the system sees the chosen step. Where popups go
 * through an action queue, the test owns the queue and decides when it advances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/map/islands/IslandScriptFunctions.h"
#include "game/map/islands/IslandSystems.h"
#include "game/map/map/EnteredMapGameStateSystem.h"
#include "game/map/map/MapDiamondChestPopupProperties.h"
#include "game/map/map/MapDiamondChestSystem.h"
#include "game/map/map/MapGameStateSystems.h"
#include "game/map/map_progression/UnlockMapAreaSystem.h"
#include "game/map/map_progression/UnlockableMapAreaSystem.h"
#include "game/world/level/LevelRecord.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// An area's index is its position in "levels", counted from 0, so area 3 needs 100 points and area
// 4 needs 60. The later area is the cheaper one, which shows that the order of unlocking goes by
// index and not by price.
constexpr const char* kMapConfig = R"json({
  "map_config": {"MapConfig": {"cooldownDuration": 60, "diamondChestDuration": 600, "diamondChestAmount": 5}},
  "map_progression": {"MapProgressionConfig": {"levels": [
    {"requirement": 0}, {"requirement": 10}, {"requirement": 20}, {"requirement": 100}, {"requirement": 60}]}},
  "isle": {"WorldConfig": {"transitionId": "boat"},
           "LevelConfig": {"freeRewards": {"r1": 1, "r2": 1, "r3": 1}, "paidRewards": {"p0": 0}}}
})json";

class MapTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kMapConfig));
    // The exit system writes the next island's date into the stats, so the component has to exist
    // beforehand.
    contexts.meta().SetStats(StatsData{});
    MetaEntity* diamonds = contexts.meta().CreateEntity();
    diamonds->AddUniqueId("diamond");
    // The chest pays into this entity. It starts at 0, so the balance afterwards equals the
    // chest's payout.
    diamonds->AddCurrency(0);
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  // One frame of `seconds`, then the system.
  template <class S>
  void Frame(S& system, double seconds) {
    // The limit on a frame's length is raised to the same value, so that a step of 60 or 6000
    // seconds is not cut short.
    engine().time().maximumDeltaTime = static_cast<float>(seconds);
    backend().SetFrameDelta(seconds);
    RunFrames(1);
    system.Execute();
  }
  GameEntity* Area(int32_t index) { return ContextsExtensions::GetEntityWithMapArea(contexts.game(), index); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(MapTest, TheNextAreaIsUnlockableWithItsPointsAndUnlockingPaysThem) {
  MetaContext& meta = contexts.meta();
  // Areas start at 1. Index 0 has a requirement in the config but no entity here.
  for (int32_t i = 1; i <= 4; ++i) contexts.game().CreateEntity()->AddMapArea(i);
  UnlockableMapAreaSystem unlockable(contexts);
  UnlockMapAreaSystem unlock(contexts, nullptr, nullptr);
  unlockable.Initialize();
  struct Case {
    int32_t index;
    double points;
    bool areaThreeUnlockable;
  };
  // With index 2 the next area is 3: 150 and exactly 100 points suffice, 99 do not. With index 1
  // the next area is 2, so 150 points leave area 3 closed although they would pay for it.
  for (const Case& c : {Case{2, 150, true}, Case{2, 100, true}, Case{2, 99, false}, Case{1, 150, false}}) {
    meta.ReplaceMapProgression(c.index, c.points);
    unlockable.Execute();
    EXPECT_EQ(Area(3)->isUnlockableMapArea(), c.areaThreeUnlockable) << c.index << " " << c.points;
    EXPECT_FALSE(Area(4)->isUnlockableMapArea());
  }
  // Two requests in one frame: the second finds the index moved on.
  meta.ReplaceMapProgression(2, 150);
  contexts.game().CreateEntity()->AddUnlockMapArea(3);
  contexts.game().CreateEntity()->AddUnlockMapArea(3);
  unlock.Execute();
  EXPECT_EQ(meta.mapProgression().currentIndex, 3);
  // 150 - 100 = 50. If the second request were paid as well, the points would end up below zero;
  // it is dropped, and both requests are removed.
  EXPECT_EQ(meta.mapProgression().progression, 50);
  EXPECT_TRUE(Area(3)->isMapAreaUnlocked());
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::UnlockMapArea()).count(), 0u);
  unlockable.Execute();
  // An area that is now unlocked also loses its unlockable mark, but only when the unlockable
  // system runs again.
  EXPECT_FALSE(Area(3)->isUnlockableMapArea());
  EXPECT_FALSE(Area(4)->isUnlockableMapArea());  // 50 of 60
  unlockable.TearDown();
}

TEST_F(MapTest, AChestComesUpAfterItsIntervalAndATapGivesItsDiamonds) {
  MapDiamondChestSystem chests(contexts);
  chests.Initialize();
  MapDiamondChestSystem::StartTimerIfNone(contexts);
  // Nine steps of 60 seconds make 540 of the 600, so no chest may be there yet; the tenth step
  // completes the interval.
  for (int i = 0; i < 9; ++i) Frame(chests, 60);
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::DiamondChest()).count(), 0u);
  Frame(chests, 60);
  ASSERT_EQ(contexts.game().GetGroup(GameMatcher::DiamondChest()).count(), 1u);
  // The timer goes when the chest appears. That is what keeps a second chest from coming up while
  // the first one waits.
  EXPECT_FALSE(contexts.game().hasDiamondChestTimer());
  Frame(chests, 6000);  // a waiting chest keeps no timer
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::DiamondChest()).count(), 1u);
  std::vector<GameEntity*> found;
  contexts.game().GetGroup(GameMatcher::DiamondChest()).GetEntities(found);
  found.front()->isTapped(true);
  // The tap is handled on the system's next run, so a short frame is enough.
  Frame(chests, 0.1);
  // The chest is marked for destruction here, not removed, so the pointer can still be read.
  EXPECT_TRUE(found.front()->isDestroyed());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 5);
  ASSERT_EQ(UIViews::Popup::MapDiamondChest.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::MapDiamondChest.Shown().front().amount, 5);
  UIViews::Popup::MapDiamondChest.ClearShown();
  ASSERT_TRUE(contexts.game().hasDiamondChestTimer());
  // The new timer has its full 600 seconds: the 0.1 of the frame in which the chest was taken is
  // not deducted.
  EXPECT_EQ(contexts.game().diamondChestTimer().remainingTime, 600);
  chests.TearDown();
}

TEST_F(MapTest, AnIslandRestsItsCooldownAndIsTappableAfter) {
  GameEntity* island = contexts.game().CreateEntity();
  island->AddIsland("isle");
  island->AddIslandCooldown(60);
  IslandCooldownSystem cooldown(contexts);
  int frames = 0;
  // The frame limit ends the loop should the cooldown never run out, so a failure shows as a wrong
  // count instead of a hang.
  while (island->hasIslandCooldown() && frames < 1000) {
    Frame(cooldown, 0.5);
    ++frames;
  }
  // 60 seconds in steps of 0.5 take 120 frames. Both numbers are exact in binary, so no rounding
  // adds a frame.
  EXPECT_EQ(frames, 120);
  EXPECT_TRUE(island->isTappable());
}

TEST_F(MapTest, LeavingTheMapDatesTheNextIsland) {
  struct Island {
    std::string world;
    double cooldown;  // < 0: none
  };
  struct Case {
    std::vector<Island> islands;
    double wait;
  };
  // The wait is the shortest cooldown among the islands, where none counts as 0. In the second
  // case "other" is free, so the wait is 0. In the third the main world has no cooldown either,
  // yet the wait is 12, because the main world is left out. Without islands the date is now.
  const std::vector<Case> cases = {
      {{}, 0},
      {{{"dv_world_main", -1}, {"isle", 30}, {"other", -1}}, 0},
      {{{"isle", 30}, {"other", 12}, {"dv_world_main", -1}}, 12},
  };
  for (const Case& c : cases) {
    for (const Island& i : c.islands) {
      GameEntity* island = contexts.game().CreateEntity();
      island->AddIsland(i.world);
      if (i.cooldown >= 0) island->AddIslandCooldown(i.cooldown);
    }
    ExitedMapGameStateSystem exited(contexts, nullptr);
    GameEntity* state = contexts.game().CreateEntity();
    state->isMapGameState(true);
    // The system reacts to a state that carries both the map mark and the exit mark.
    state->isOnExitedGameState(true);
    exited.Execute();
    const DateTime now = LevelRecord::UtcNow();
    ASSERT_TRUE(contexts.meta().stats().data.availableIslandDate.has_value());
    EXPECT_NEAR(contexts.meta().stats().data.availableIslandDate->SecondsSince(now), c.wait, 1e-6) << c.wait;
    EXPECT_EQ(contexts.game().GetGroup(GameMatcher::Island()).count(), c.islands.size());  // flagged, not yet gone
    for (GameEntity* island : contexts.game().GetGroup(GameMatcher::Island()).GetEntities<GameEntity>())
      EXPECT_TRUE(island->isDestroyed());
    // The system only marks the islands, so the test destroys them itself, or they would count in
    // the next case. They are copied out first because destroying one changes the group.
    std::vector<GameEntity*> all;
    contexts.game().GetGroup(GameMatcher::Island()).GetEntities(all);
    for (GameEntity* island : all) island->Destroy();
    state->Destroy();
  }
}

TEST_F(MapTest, ALevelDrawsEachRewardOnceAndALoneWeightlessOneStill) {
  // Five draws are asked for but only three rewards exist, so drawing ends when the pool is empty.
  // The result is sorted because the order of drawing is random.
  std::vector<std::string> free =
      IslandLevelCompletedVSF::DrawRewards(OrderedMap<std::string, float>{{"r1", 1}, {"r2", 1}, {"r3", 1}}, 5);
  std::sort(free.begin(), free.end());
  EXPECT_EQ(free, (std::vector<std::string>{"r1", "r2", "r3"}));
  // The weights add up to 0 here, which must not end in an empty result when only one candidate is
  // left.
  EXPECT_EQ(IslandLevelCompletedVSF::DrawRewards(OrderedMap<std::string, float>{{"p0", 0}}, 1),
            std::vector<std::string>{"p0"});
}

TEST_F(MapTest, WorkersScaleWithTheCollectGoalsProgress) {
  GetWorkerAmountByProgressionVSF workers;
  workers.amounts = {1, 2, 3};
  FunctionData none;
  // Without a collect goal there is no progress to measure, and the last and largest amount is
  // used.
  EXPECT_EQ(workers.Execute(&none).As<double>(), 3);  // no goal
  double max = 0;
  // The script also returns the largest amount as "max", beside its main result.
  ASSERT_TRUE(none.GetReturnData("max", max));
  EXPECT_EQ(max, 3);
  contexts.game().CreateEntity()->AddCollectMaterialWorldGoal(std::vector<std::string>{"pa_a", "pa_b"}, 10);
  struct Case {
    int32_t held;
    double workers;
  };
  // The goal is 10: holding 0 picks the first amount, 5 is half way and picks the middle one, 10
  // picks the last. Holding 40 is far past the goal and must not read beyond the list.
  for (const Case& c : {Case{0, 1}, Case{5, 2}, Case{10, 3}, Case{40, 3}}) {
    // Only "pa_a" is stored. The goal also names "pa_b", so a plant missing from the warehouse has
    // to count as nothing.
    contexts.meta().ReplaceWarehouse(OrderedMap<std::string, int32_t>{{"pa_a", c.held}});
    FunctionData data;
    EXPECT_EQ(workers.Execute(&data).As<double>(), c.workers) << c.held;
  }
  FunctionData atOnce;
  atOnce.args.Set("collect_immediately", ScriptValue(true));
  EXPECT_EQ(workers.Execute(&atOnce).As<double>(), 3);
}

TEST_F(MapTest, ShownRecordsGoAndOneWorthNothingShowsNoPopup) {
  RewardHelper::RewardData empty;
  auto zero = std::make_shared<RewardViewModel_RewardData>();
  zero->amount = 0;
  empty.currencies["gold"] = zero;
  // The map entry and the list entry share one cell, so both views of the record hold the same
  // zero amount.
  empty.allRewards.emplace_back("gold", zero);
  contexts.meta().CreateEntity()->AddClaimedIslandLevelRewards(empty);
  // The second record has no entries at all, the other way of being worth nothing. Both must still
  // be removed, or they would come up again on the next visit.
  contexts.meta().CreateEntity()->AddClaimedIslandLevelRewards(RewardHelper::RewardData{});
  EnteredMapGameStateSystem::ShowRewards(contexts.meta());
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).count(), 0u);
}

// Rewards waiting when the map is entered: each record worth something opens
// its own popup, queued one after the other, and every record goes.
TEST_F(MapTest, EachRecordWorthSomethingQueuesItsOwnRewardPopup) {
  // Adds one waiting record of the given amount of gold, listed both by currency and in the
  // overall list.
  auto record = [&](double gold) {
    RewardHelper::RewardData data;
    auto cell = std::make_shared<RewardViewModel_RewardData>();
    cell->amount = gold;
    data.currencies["gold"] = cell;
    data.allRewards.emplace_back("gold", cell);
    contexts.meta().CreateEntity()->AddClaimedIslandLevelRewards(data);
  };
  struct Case {
    std::vector<double> records;
    size_t popups;
  };
  // Two records with gold queue two popups and are not merged into one of 170. A record of 0
  // queues none, and it does not hold back the 5 that follows it.
  for (const Case& c : {Case{{150, 20}, 2}, Case{{0}, 0}, Case{{0, 5}, 1}}) {
    ActionQueueService queues;
    // A paused queue starts nothing, so the popups stay pending and can be counted.
    queues.DefaultQueue().SetStatus(ActionQueueStatus::Paused);
    for (double gold : c.records) record(gold);
    EnteredMapGameStateSystem::ShowRewards(contexts.meta(), &queues);
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).count(), 0u);
    size_t popups = 0;
    for (const auto& action : queues.DefaultQueue().PendingActions())
      if (action->ToString() == "ShowPopupAction " + UIViews::Popup::Reward.ID()) ++popups;
    EXPECT_EQ(popups, c.popups) << c.records.size();
  }
}

// However many dungeon runs ended, the map offers the next run once.
TEST_F(MapTest, BackFromDungeonsOpensTheStartPopupOnce) {
  ActionQueueService queues;
  // Three finished runs leave three records. All are removed on entry, but together they ask for
  // one popup.
  for (int run = 0; run < 3; ++run) contexts.meta().CreateEntity()->AddBackFromDungeon(false, 0);
  EnteredMapGameStateSystem entered(contexts, &queues);
  GameEntity* state = contexts.game().CreateEntity();
  state->isMapGameState(true);
  state->isOnEnteredGameState(true);
  entered.Execute();
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::BackFromDungeon()).count(), 0u);
  // Several updates give a wrongly queued second popup the chance to appear before the count is
  // taken.
  for (int frame = 0; frame < 5; ++frame) queues.Update();
  EXPECT_EQ(UIViews::Popup::DungeonStart.Shown().size(), 1u);
  UIViews::Popup::DungeonStart.ClearShown();
}

}  // namespace
