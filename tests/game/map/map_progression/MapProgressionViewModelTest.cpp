/*
 * Checks the numbers, levels and badges that the camp panel's view model derives from map
 * progression. Stored points are reduced by the wood still flying towards the panel, and the
 * result decides whether an upgrade may be requested. A request shows up as an UnlockMapArea
 * entity in the game context, which the tests count. The badges are polled on a timer, so their
 * test runs frames instead of sending events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/map/map_progression/MapProgressionViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "tests/ui/flying/FlyingUISceneTest.h"
#include "ui/flying/FlyingObjectData.h"

namespace {

// Three camp levels; level 1 needs 8 points.
constexpr const char* kMapProgressionViewModelConfig = R"json({
  "map_progression": {"MapProgressionConfig": {"levels": [
    {"requirement": 0, "maxPlantLevel": 1},
    {"requirement": 8, "maxPlantLevel": 2},
    {"requirement": 20, "maxPlantLevel": 3}]}}
})json";

// Builds on the flying UI scene, whose module holds the objects in flight, and adds a view model
// on a panel of its own.
class MapProgressionPanel : public FlyingUISceneTest {
 protected:
  void SetUp() override {
    FlyingUISceneTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(kMapProgressionViewModelConfig);
    contexts.meta().SetMapProgression(0, 0);
    contexts.meta().SetStats(StatsData{});
    contexts.meta().SetPlayerLevel(1);
    engine::GameObject* panel = engine::GameObject::Create("Camp");
    // Kept inactive until a test turns it on, so the view model can be configured and initialized
    // by hand first.
    panel->SetActive(false);
    vm = panel->AddComponent<MapProgressionViewModel>();
    vm->initializationMode = ViewModelInitializationMode::None;
    vm->Initialize(BindingValue{});
  }
  void TearDown() override {
    // The view model goes before the contexts are reset, while the data it works with still
    // exists.
    vm->Destroy();
    contexts.Reset();
    FlyingUISceneTest::TearDown();
  }
  // Launches one piece of wood with the asset and target the view model looks for. It counts as in
  // flight until isReached is set on it.
  std::shared_ptr<FlyingObjectData> Wood() {
    auto wood = std::make_shared<FlyingObjectData>(MapProgressionViewModel::kWoodAsset);
    wood->targetId = MapProgressionViewModel::kWoodTarget;
    module->CreateFlyingObject(wood, true);
    return wood;
  }
  size_t UnlockRequests() { return contexts.game().GetGroup(GameMatcher::UnlockMapArea()).count(); }

  Contexts& contexts = Contexts::sharedInstance();
  MapProgressionViewModel* vm = nullptr;
};

TEST_F(MapProgressionPanel, TheAmountLeavesOutTheWoodStillInFlight) {
  // Of 10 stored points 3 are still in the air, so 7 are shown, one short of the 8 required. When
  // one piece lands it is 10 - 2 = 8 and the level can be completed.
  std::vector<std::shared_ptr<FlyingObjectData>> wood{Wood(), Wood(), Wood()};
  contexts.meta().ReplaceMapProgression(0, 10);
  vm->UpdateProgression();
  EXPECT_EQ(vm->CurrentAmount(), 7);
  EXPECT_EQ(vm->RequiredAmount(), 8);
  EXPECT_FALSE(vm->CanComplete());
  // UpgradeNext checks the condition itself, so a call made too early creates no request.
  vm->UpgradeNext();
  EXPECT_EQ(UnlockRequests(), 0u);
  // The flag is set before the event, so the recount no longer takes this piece off the amount.
  wood[0]->isReached = true;
  vm->FlyingObjectReached(module, FlyingObjectEventArgs{wood[0]});
  EXPECT_EQ(vm->CurrentAmount(), 8);
  EXPECT_TRUE(vm->CanComplete());
  EXPECT_TRUE(vm->HasReadyOrUnlockedBuilding()) << "an area can be unlocked";
  // Displayed levels count from 1 while the stored index counts from 0: index 0 is level 1, and
  // the request below asks for index 1.
  EXPECT_EQ(vm->CurrentLevel(), 1);
  EXPECT_EQ(vm->NextLevel(), 2);
  vm->UpgradeNext();
  ASSERT_EQ(UnlockRequests(), 1u);
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::UnlockMapArea()).GetSingleEntity<GameEntity>()->unlockMapArea().index,
            1);
}

TEST_F(MapProgressionPanel, AtTheLastLevelNothingIsLeftToComplete) {
  // Index 2 is the last of the three configured levels. Even 500 points complete nothing there,
  // and the required amount falls back to 1.
  contexts.meta().ReplaceMapProgression(2, 500);
  vm->UpdateProgression();
  EXPECT_TRUE(vm->AllUnlocksCompleted());
  EXPECT_EQ(vm->RequiredAmount(), 1);
  EXPECT_FALSE(vm->CanComplete());
  EXPECT_EQ(vm->RewardData().first, "");
  EXPECT_EQ(vm->CurrentMaterialMaxLevel(), 3);
  EXPECT_EQ(vm->PreviousMaterialMaxLevel(), 2);
  vm->UpgradeNext();
  EXPECT_EQ(UnlockRequests(), 0u);
}

TEST_F(MapProgressionPanel, TheBadgesRefreshEveryTenSecondsByThemselves) {
  EXPECT_FALSE(vm->HasReadyOrUnlockedBuilding());
  EXPECT_FALSE(vm->HasSecondaryNotification());
  // A mystery reward waits, and a new assortment is not looked at yet;
  // no event tells the panel.
  MetaFeatureUnlockExtensions::UnlockMetaFeature(contexts.meta(), MetaFeatures::BAZAAR.ID());
  // Written straight into the component's data without a Replace call, so the panel can find out
  // only by looking again.
  contexts.meta().stats().data.isMysteryRewardUnlocked = true;
  vm->gameObject()->SetActive(true);
  // The badge must still be off after these 60 frames and on after 600 more, which places the
  // change at the timed refresh and not at activation.
  RunFrames(60);  // well under 10 s
  EXPECT_FALSE(vm->HasReadyOrUnlockedBuilding());
  RunFrames(600);
  EXPECT_TRUE(vm->HasReadyOrUnlockedBuilding());
  EXPECT_TRUE(vm->HasSecondaryNotification());
}

}  // namespace
