/*
 * Runs the map building systems one at a time, with no frame loop, and checks the marks,
 * currencies, tutorial events, pending actions and statistics they produce. Each test makes the
 * system it needs, creates buildings by config id and calls Execute itself, so the order of the
 * calls is part of the test. The fixture supplies the config, the currencies and a player level
 * above every requirement, and it keeps the action queue paused so that queued popups can be
 * listed. The skip cost and the badges are computed by helper functions and are tested without a
 * system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/OrderedMap.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"
#include "game/map/map_buildings/MapBuildingSystems.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/registry/UIViews.h"

namespace {

// Grants 5 gold and, with `feature`, names it in the return data.
class BuildingReward final : public AbstractVelkScriptFunction {
 public:
  // Filled from the script argument of the same name through DescribeFields: the mill's script
  // sets it to "mill_feature". It stays empty when the script gives no argument.
  std::string feature;
  ScriptValue Execute(FunctionData* data) const override {
    if (data == nullptr) return {};
    // The gold is added to what the return data already holds, so several rewards collected in the
    // same data sum up instead of replacing one another.
    data->GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kCurrencies)["gold"] += 5;
    if (!feature.empty()) data->returnData.Set("feature", ScriptValue(feature));
    return {};
  }

 protected:
  void DescribeFields(ScriptFields& fields) override { fields.Add("feature", feature); }
};

// Area 0 opens "mill" and "farm", area 1 "tower", area 2 "bare".
constexpr const char* kMapBuildingSystemsConfig = R"json({
  "map_progression": {"MapProgressionConfig": {"levels": [
    {"requirement": 0, "buildings": "mill,farm"},
    {"requirement": 10, "buildings": "tower"},
    {"requirement": 20, "buildings": "bare"}]}},
  "mill": {"MapBuildingConfig": {"unlockLevel": 2, "buildDuration": 80, "buildCost": 10,
    "buildCostCurrency": "gold", "buildSkipCost": 20, "buildSkipCostCurrency": "diamond",
    "onBuiltFuncScript": "#BuildingReward(\"feature\":\"mill_feature\")"}},
  "farm": {"MapBuildingConfig": {"unlockLevel": 1, "buildDuration": 100, "buildCost": 0,
    "buildSkipCost": -1}},
  "tower": {"MapBuildingConfig": {"unlockLevel": 1, "buildDuration": 60, "buildCost": 5,
    "buildCostCurrency": "gold", "buildSkipCost": 10, "buildSkipCostCurrency": "diamond"}},
  "bare": {"MapBuildingConfig": {"unlockLevel": 1, "buildDuration": 0, "buildCost": 3, "buildCostCurrency": "gold"}}
})json";

class MapBuildings : public testing_support::EngineTest {
 protected:
  // The reward function is registered before the config whose script calls it. Level 5 exceeds
  // every unlockLevel in the config, so a level refuses a building only where a test lowers it.
  // Progress 0 opens just the first area.
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<BuildingReward>("BuildingReward");
    ConfigManager::LoadJsonData(kMapBuildingSystemsConfig);
    testing_support::MakeCurrency(contexts, "gold", 100);
    testing_support::MakeCurrency(contexts, "diamond", 50);
    meta().SetPlayerLevel(5);
    meta().SetStats(StatsData{});
    meta().SetMapProgression(0, 0);
    // Paused, so that pushed actions stay pending and Queued can list them.
    queues.DefaultQueue().SetStatus(ActionQueueStatus::Paused);
  }
  void TearDown() override {
    UIViews::Popup::MapBuildingInstant.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  GameContext& game() { return contexts.game(); }
  MetaContext& meta() { return contexts.meta(); }
  // The config id selects the building's settings, while the unique id gets the prefix "b_". The
  // tutorial events checked below carry the config id.
  GameEntity* Building(const std::string& id) {
    GameEntity* building = game().CreateEntity();
    building->AddConfigId(id);
    building->AddUniqueId("b_" + id);
    building->isTappable(true);
    building->isMapBuilding(true);
    return building;
  }
  // The ready system runs first because it sets the mark that allows a building to start. The tap
  // is taken back afterwards, so the next call sets it afresh, even for the same building.
  void Tap(ReadyToBuildSystem& ready, TapToBuildMapBuildingSystem& build, GameEntity* building) {
    ready.Execute();
    building->isTapped(true);
    build.Execute();
    building->isTapped(false);
  }
  // Lists pending actions only, with their full text including arguments, so it relies on the
  // pause made in SetUp.
  std::vector<std::string> Queued() {
    std::vector<std::string> steps;
    for (const auto& action : queues.DefaultQueue().PendingActions()) steps.push_back(action->ToString());
    return steps;
  }

  Contexts& contexts = Contexts::sharedInstance();
  ActionQueueService queues;
};

TEST_F(MapBuildings, AnUnlockedAreaListsItsBuildingsAndThoseBeforeIt) {
  ReadyToBuildSystem ready(contexts);
  GameEntity* mill = Building("mill");
  GameEntity* tower = Building("tower");
  ready.Execute();
  EXPECT_TRUE(mill->isReadyToBuildMapBuilding());
  EXPECT_FALSE(tower->isReadyToBuildMapBuilding());
  // Changing the progress is followed by an entity marked as an unlocked area; that mark is what
  // the system is given to react to.
  meta().ReplaceMapProgression(1, 0);
  GameEntity* area = game().CreateEntity();
  area->isMapAreaUnlocked(true);
  ready.Execute();
  EXPECT_TRUE(mill->isReadyToBuildMapBuilding());
  EXPECT_TRUE(tower->isReadyToBuildMapBuilding());
  // Once under way the mark is left as it was.
  tower->AddMapBuildingInProgress(5);
  // Progress -1 opens no area, so the mill loses its mark. The tower is under construction and
  // keeps the one it had. The area flag is switched off and on again to raise a new unlock.
  meta().ReplaceMapProgression(-1, 0);
  area->isMapAreaUnlocked(false);
  area->isMapAreaUnlocked(true);
  ready.Execute();
  EXPECT_FALSE(mill->isReadyToBuildMapBuilding());
  EXPECT_TRUE(tower->isReadyToBuildMapBuilding());
  ready.TearDown();
}

TEST_F(MapBuildings, SkipCostSharesTheTimeLeftRoundingHalvesToEven) {
  struct Case {
    const char* id;
    double remaining;  // negative: not started
    double amount;
  };
  const Case cases[] = {
      {"mill", 10, 2},                     // 2.5
      {"mill", 14, 4},                     // 3.5
      {"mill", -1, 20},                    // the whole cost before it starts
      {"mill", 0, 0},   {"tower", 15, 2},  // 2.5
  };
  for (const Case& c : cases) {
    GameEntity* building = Building(c.id);
    // A negative value adds no component, which stands for a construction that has not started.
    // Zero does add one, for a construction with no time left.
    if (c.remaining >= 0) building->AddMapBuildingInProgress(c.remaining);
    // The cost is the full price times the time left over the whole duration. For the mill, 20 *
    // 10 / 80 = 2.5 becomes 2 and 20 * 14 / 80 = 3.5 becomes 4, each going to the even neighbour;
    // rounding halves up would give 3 for the first. For the tower, 10 * 15 / 60 = 2.5 also
    // becomes 2.
    const auto [currency, amount] = MapBuildingExtensions::GetBuildSkipCost(*building);
    EXPECT_EQ(currency, "diamond") << c.id << " " << c.remaining;
    EXPECT_DOUBLE_EQ(amount, c.amount) << c.id << " " << c.remaining;
    // The mill appears in several cases with the same unique id, so each building is destroyed
    // before the next is made.
    building->Destroy();
  }
  // The farm names no skip currency and has the cost -1; both come back as they are.
  const auto none = MapBuildingExtensions::GetBuildSkipCost(*Building("farm"));
  EXPECT_EQ(none.first, "");
  EXPECT_DOUBLE_EQ(none.second, -1);
}

TEST_F(MapBuildings, PaidConstructionsRunOneAtATimeFreeOnesBeside) {
  // Progress 2 opens all three areas, so only level, price and running constructions decide what
  // may start.
  meta().ReplaceMapProgression(2, 0);
  ReadyToBuildSystem ready(contexts);
  TapToBuildMapBuildingSystem build(contexts);
  // Created before the first tap so that it hears every start.
  TutorialEventRecorder started(TutorialEvents::BuildingConstructionStarted);
  GameEntity* mill = Building("mill");
  GameEntity* farm = Building("farm");
  GameEntity* tower = Building("tower");
  GameEntity* bare = Building("bare");

  meta().ReplacePlayerLevel(1);
  Tap(ready, build, mill);
  EXPECT_FALSE(mill->hasMapBuildingInProgress()) << "below its level";
  meta().ReplacePlayerLevel(5);
  Tap(ready, build, mill);
  ASSERT_TRUE(mill->hasMapBuildingInProgress());
  EXPECT_DOUBLE_EQ(mill->mapBuildingInProgress().remainingTime, 80);
  // The mill costs 10, so 100 gold become 90. The earlier tap below its level took nothing.
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 90);

  Tap(ready, build, farm);
  EXPECT_TRUE(farm->hasMapBuildingInProgress()) << "free, so beside the paid one";
  Tap(ready, build, tower);
  EXPECT_FALSE(tower->hasMapBuildingInProgress());
  EXPECT_TRUE(!UIViews::Popup::MapBuildingInstant.Shown().empty()) << "paid: the instant popup instead";
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 90);
  std::vector<std::string> startedIds;
  for (const auto& data : started.Payloads<BuildingTutorialEventData>()) startedIds.push_back(data.buildingId);
  // The mill is listed once although it was tapped twice, and the tower, which got the popup, is
  // not listed.
  EXPECT_EQ(startedIds, (std::vector<std::string>{"mill", "farm"}));

  // Without a construction time a paid building is ready at once.
  mill->RemoveMapBuildingInProgress();
  farm->RemoveMapBuildingInProgress();
  Tap(ready, build, bare);
  EXPECT_TRUE(bare->isMapBuildingReady());
  // The price of 3 is still charged although the duration is 0: 90 gold become 87. The mill and
  // the farm were taken out of construction first, since a running paid one would have led to the
  // popup.
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 87);
  ready.TearDown();
}

TEST_F(MapBuildings, ConstructionTellsOncePerSecondAndEndsReady) {
  MapBuildingInProgressSystem running(contexts);
  GameEntity* tower = Building("tower");
  tower->AddMapBuildingInProgress(3);
  // Given here so that its removal at the end of the construction can be seen.
  tower->AddContextUIAnchor(engine::Vec3{});
  // What the view's listener hears: each replacement of the component.
  auto changes = game().CreateCollector(GameMatcher::MapBuildingInProgress());
  int calls = 0;
  TutorialEventRecorder readyEvents(TutorialEvents::BuildingReady);
  // 3 s in steps of 0.25 s take 12 calls. The step is exact in binary, so no rounding error can
  // shift the second at which a change is due.
  engine().time().deltaTime = 0.25f;
  int frames = 0;
  // The limit of 100 ends the loop even if the construction never finishes; the frame count then
  // fails the test.
  while (tower->hasMapBuildingInProgress() && frames < 100) {
    running.Execute();
    // With one building the collector holds at most one entity per call, and clearing it each time
    // keeps a change from being counted twice.
    calls += static_cast<int>(changes->count());
    changes->ClearCollectedEntities();
    ++frames;
  }
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(calls, 3) << "2, 1, 0: one change per whole second";
  EXPECT_TRUE(tower->isMapBuildingReady());
  EXPECT_FALSE(tower->hasContextUIAnchor());
  std::vector<std::string> ready;
  for (const auto& data : readyEvents.Payloads<BuildingTutorialEventData>()) ready.push_back(data.buildingId);
  EXPECT_EQ(ready, std::vector<std::string>{"tower"});
}

TEST_F(MapBuildings, CompletionQueuesItsPopupsAndSavesItsFacts) {
  TapToCompleteMapBuildingSystem complete(contexts, nullptr, &queues);
  GameEntity* mill = Building("mill");
  GameEntity* tower = Building("tower");
  GameEntity* farm = Building("farm");
  // Not tapped and not ready: it is here to show that completing other buildings also records a
  // construction still running.
  farm->AddMapBuildingInProgress(30);
  mill->isMapBuildingReady(true);
  tower->isMapBuildingReady(true);
  mill->isTapped(true);
  tower->isTapped(true);
  complete.Execute();
  // The mill's script names a feature and grants gold, which gives the feature popup and then the
  // rewards. The tower has no script, and nothing beyond these two steps is queued.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"ShowPopupAction feature_unlock_popup", "RewardsWithPopupAction"}));
  for (GameEntity* building : {mill, tower}) {
    EXPECT_TRUE(building->isMapBuildingBuilt());
    EXPECT_FALSE(building->isMapBuildingReady());
    EXPECT_FALSE(building->isTapped());
  }
  const StatsData& stats = meta().stats().data;
  EXPECT_EQ(stats.builtBuildings, (std::vector<std::string>{"mill", "tower"}));
  ASSERT_EQ(stats.buildingsInProgress.size(), 1u);
  EXPECT_EQ(stats.buildingsInProgress[0].first, "farm");
  // The 30 s left are stored as the moment of completion, not as a duration. The comparison is
  // exact, so UtcNow has to give the same value here as it did in the system.
  EXPECT_EQ(stats.buildingsInProgress[0].second, ShopExtensions::UtcNow().AddSeconds(30));
}

TEST_F(MapBuildings, BadgesReadTheStatisticsAlone) {
  // Taken by reference, so the assignments below change the statistics in place. No building
  // entity is created, so the answers can come only from the config, the player level and these
  // statistics.
  StatsData& stats = meta().stats().data;
  meta().ReplacePlayerLevel(1);
  EXPECT_TRUE(MapBuildingExtensions::HasBuildingReadyOrUnlocked(contexts)) << "farm could start";
  EXPECT_FALSE(MapBuildingExtensions::HasBuildingReadyToBuildButCant(contexts));
  stats.buildingsInProgress = {{"farm", ShopExtensions::UtcNow().AddSeconds(60)}};
  EXPECT_FALSE(MapBuildingExtensions::HasBuildingReadyOrUnlocked(contexts)) << "one runs unfinished";
  // Progress is still 0, the farm is the one running and the mill needs level 2. The buildings
  // that wait therefore belong to later areas, so the helper goes by level and not by the areas
  // reached.
  EXPECT_TRUE(MapBuildingExtensions::HasBuildingReadyToBuildButCant(contexts)) << "tower waits";
  // An end time equal to the present moment already counts as finished.
  stats.buildingsInProgress = {{"farm", ShopExtensions::UtcNow()}};
  EXPECT_TRUE(MapBuildingExtensions::HasBuildingReadyOrUnlocked(contexts)) << "finished";
  stats.buildingsInProgress.clear();
  // Every building that level 1 allows is now built, which leaves only the mill.
  stats.builtBuildings = {"farm", "tower", "bare"};
  EXPECT_FALSE(MapBuildingExtensions::HasBuildingReadyOrUnlocked(contexts)) << "the mill needs level 2";
}

}  // namespace
