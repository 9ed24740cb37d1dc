/*
 * Checks the views that show building unlocks: the level widget, the camp's look on the map and
 * the steps of the farm map. The widget and the farm steps follow the unlock progression, while
 * the camp follows the map progression. Tests change the component first and then call the view's
 * update, handler or routine themselves. The widget also holds back points whose wood is still
 * flying, so it needs the UI scene with its flying-object module.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tutorial/TutorialEvents.h"
#include "game/island/building_unlocks/BuildingUnlockViewModel.h"
#include "game/island/building_unlocks/CampViewController.h"
#include "game/island/building_unlocks/FarmUIView.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "tests/game/island/building_unlocks/BuildingUnlockFixture.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "tests/ui/flying/FlyingUISceneTest.h"
#include "ui/flying/FlyingObjectData.h"

namespace {

using building_unlock_test::TestReward;
using engine::GameObject;

// The widget over the UI scene's flying-object module.
class BuildingUnlockWidget : public FlyingUISceneTest {
 protected:
  // Repeats the set-up of BuildingUnlockTest, because this fixture derives from the flying UI
  // scene instead.
  void SetUp() override {
    FlyingUISceneTest::SetUp();
    contexts.Reset();
    TestReward::grantedSources.clear();
    VelkScript::AddFunction<TestReward>("TestReward");
    ConfigManager::LoadJsonData(building_unlock_test::kConfig);
    contexts.game().SetWorld("manual");
    contexts.meta().SetBuildingUnlockProgression(1, 0);
    GameObject* widget = GameObject::Create("IslandLevel");
    // The widget is inactive and its initializationMode is None, so each test calls Initialize
    // itself after preparing the progression it wants to see.
    widget->SetActive(false);
    vm = widget->AddComponent<BuildingUnlockViewModel>();
    vm->initializationMode = ViewModelInitializationMode::None;
  }
  void TearDown() override {
    vm->Destroy();
    FlyingUISceneTest::TearDown();
  }
  // Sends one piece of wood with the asset and target that the view model counts as its own. The
  // caller keeps the pointer so that it can mark the piece as landed.
  std::shared_ptr<FlyingObjectData> Wood() {
    auto wood = std::make_shared<FlyingObjectData>(BuildingUnlockViewModel::kWoodAsset);
    wood->targetId = BuildingUnlockViewModel::kWoodTarget;
    module->CreateFlyingObject(wood, true);
    return wood;
  }
  // Updates the view model directly, so a test does not depend on the listener being called.
  void SetProgress(int32_t level, double points) {
    contexts.meta().ReplaceBuildingUnlockProgression(level, points);
    vm->UpdateProgression();
  }

  Contexts& contexts = Contexts::sharedInstance();
  BuildingUnlockViewModel* vm = nullptr;
};

// Three pieces in flight hide three points: 10 shows 7, 5 shows 2, and 1 shows 0 instead of a
// negative amount. Completion is judged by the shown amount, so 5 points do not yet pay the
// required 3.
TEST_F(BuildingUnlockWidget, TheAmountLeavesOutTheWoodStillInFlight) {
  vm->Initialize(BindingValue{});
  std::vector<std::shared_ptr<FlyingObjectData>> wood{Wood(), Wood(), Wood()};
  struct Case {
    double points;
    double shown;
    bool canComplete;
  };
  const Case cases[] = {{10, 7, true}, {1, 0, false}, {5, 2, false}};
  for (const Case& c : cases) {
    SetProgress(1, c.points);
    EXPECT_EQ(vm->CurrentAmount(), c.shown) << c.points;
    EXPECT_EQ(vm->RequiredAmount(), 3) << c.points;
    EXPECT_EQ(vm->CanComplete(), c.canComplete) << c.points;
  }
  // Each piece that lands adds its point.
  wood[0]->isReached = true;
  vm->FlyingObjectReached(module, FlyingObjectEventArgs{wood[0]});
  EXPECT_EQ(vm->CurrentAmount(), 3);
  EXPECT_TRUE(vm->CanComplete());
}

// The widget mixes two rows: the level and its features come from the current one, the reward and
// the required amount from the next. At level 1 the reward is therefore the 42 gold of the row for
// level 2.
TEST_F(BuildingUnlockWidget, ShowsTheLevelItsFeaturesAndTheNextStep) {
  contexts.meta().ReplaceBuildingUnlockProgression(1, 2);
  vm->Initialize(BindingValue{});
  EXPECT_EQ(vm->CurrentLevel(), 1);
  EXPECT_EQ(vm->MaxLevel(), 4);
  EXPECT_EQ(vm->CurrentMaterialMaxLevel(), 2);
  EXPECT_EQ(vm->PreviousMaterialMaxLevel(), 2) << "level 1 has no previous row";
  EXPECT_TRUE(vm->HasFeatureUnlocks());
  // The config maps icon to name; the list turns each pair round and puts the name first.
  EXPECT_EQ(vm->FeatureUnlocks(), (BuildingUnlockViewModel::FeatureList{{"Boat", "Icons#boat"}}));
  EXPECT_EQ(vm->RewardData().first, "gold");
  ASSERT_NE(vm->RewardData().second, nullptr);
  EXPECT_EQ(vm->RewardData().second->amount, 42);
  EXPECT_TRUE(TestReward::grantedSources.empty()) << "a preview grants nothing";
  EXPECT_EQ(vm->NextBuildingLevel(), 1);

  SetProgress(3, 0);
  // At level 3 the previous row is that of level 2, whose maximum is 3.
  EXPECT_EQ(vm->PreviousMaterialMaxLevel(), 3);
  EXPECT_EQ(vm->BuildingLevel(), 2);
  EXPECT_EQ(vm->NextBuildingLevel(), 1) << "the dock's first level";
  EXPECT_FALSE(vm->HasFeatureUnlocks());
  EXPECT_TRUE(vm->FeatureUnlocks().empty());
}

// With no next row the required amount is 1, not 0, and the reward pointer is null, so readers
// have to check it. Even 20 points cannot complete anything, and CompleteUnlock leaves no request
// behind.
TEST_F(BuildingUnlockWidget, AtTheTopNothingIsLeftToComplete) {
  vm->Initialize(BindingValue{});
  SetProgress(3, 0);
  const int32_t nextLevel = vm->NextBuildingLevel();
  SetProgress(4, 20);
  EXPECT_TRUE(vm->AllUnlocksCompleted());
  EXPECT_EQ(vm->RequiredAmount(), 1);
  EXPECT_FALSE(vm->CanComplete());
  EXPECT_EQ(vm->RewardData().second, nullptr);
  EXPECT_EQ(vm->NextBuildingLevel(), nextLevel) << "the last next step stays";
  vm->CompleteUnlock();
  EXPECT_FALSE(contexts.meta().buildingUnlockProgressionEntity()->isCompleteBuildingUnlock());
}

// Opening reports the tap in both cases, but the request is made only from 3 points on, with
// exactly 3 being enough.
TEST_F(BuildingUnlockWidget, OpeningAsksToCompleteOnlyWhenThePointsSuffice) {
  TutorialEventRecorder taps(TutorialEvents::TappedCampUpgrade);
  vm->Initialize(BindingValue{});
  struct Case {
    double points;
    bool asked;
  };
  const Case cases[] = {{2, false}, {3, true}};
  for (const Case& c : cases) {
    SetProgress(1, c.points);
    vm->OpenPopup();
    MetaEntity* progress = contexts.meta().buildingUnlockProgressionEntity();
    EXPECT_EQ(progress->isCompleteBuildingUnlock(), c.asked) << c.points;
    // Takes back the request, which no system consumes here, so that each case starts without one.
    progress->isCompleteBuildingUnlock(false);
  }
  EXPECT_EQ(taps.count(), 2);
}

TEST_F(BuildingUnlockWidget, ProgressionChangesReachTheWidgetThroughItsListener) {
  vm->Initialize(BindingValue{});
  MetaEntity* progress = contexts.meta().buildingUnlockProgressionEntity();
  ASSERT_TRUE(progress->hasBuildingUnlockProgressionListener());
  progress->ReplaceBuildingUnlockProgression(2, 1);
  // The listeners are called by hand, so this proves that the widget registered itself and handles
  // the call, not how changes are delivered.
  for (auto* listener : progress->buildingUnlockProgressionListener().value)
    listener->OnBuildingUnlockProgression(progress, 2, 1);
  EXPECT_EQ(vm->CurrentLevel(), 2);
  // TearDown calls Destroy again, so a second call has to be harmless.
  vm->Destroy();
  EXPECT_FALSE(progress->hasBuildingUnlockProgressionListener());
}

class CampView : public building_unlock_test::BuildingUnlockTest {};

// The map index picks the look at the same position and hides the others. Index 5 is past the
// three looks and shows none of them, yet the collider stays enabled, as only index 0 turns it
// off.
TEST_F(CampView, ShowsTheLookOfTheMapIndex) {
  GameObject* camp = GameObject::Create("Camp");
  auto* controller = camp->AddComponent<CampViewController>();
  controller->collider = engine::Ref<physics::Collider2D>(camp->AddComponent<physics::CircleCollider2D>());
  for (int k = 0; k < 3; ++k) controller->levels.emplace_back(GameObject::Create("Look", camp));
  struct Case {
    int32_t index;
    std::vector<bool> shown;
  };
  const Case cases[] = {{0, {true, false, false}}, {2, {false, false, true}}, {5, {false, false, false}}};
  contexts.meta().SetMapProgression(0, 0);
  controller->Initialize();
  for (const Case& c : cases) {
    contexts.meta().ReplaceMapProgression(c.index, 0);
    // The entity is null, so the handler has to work without it.
    controller->OnAnyMapProgression(nullptr, c.index, 0);
    EXPECT_EQ(controller->currentLevel, c.index);
    EXPECT_EQ(controller->collider->enabled(), c.index != 0) << "touchable once the map has started";
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(controller->levels[k]->activeSelf(), c.shown[k]) << c.index << " " << k;
  }
  controller->Destroy();
}

class FarmMap : public building_unlock_test::BuildingUnlockTest {
 protected:
  // Builds one step of the map. The plant and chest are linked while the root is still inactive,
  // so the view is complete when it becomes active, and Initialize comes last because it needs
  // both the links and the level.
  FarmUIView* Step(int32_t level) {
    GameObject* root = GameObject::Create("Step");
    root->SetActive(false);
    auto* view = root->AddComponent<FarmUIView>();
    view->initializationMode = ViewModelInitializationMode::None;
    view->plantAnimator =
        engine::Ref<engine::Animation>(GameObject::Create("Plant", root)->AddComponent<engine::Animation>());
    view->chest = engine::Ref<GameObject>(GameObject::Create("Chest", root));
    root->SetActive(true);
    view->Initialize(level);
    return view;
  }
};

// At level 3, steps 1 and 2 show only their plant, step 3 has the pin and the truck, and step 4
// has just the pin. The chest is hidden on all of them.
TEST_F(FarmMap, StepsBelowTheCurrentLevelAreGrownAndTheCurrentOneHasTheTruck) {
  Enter("manual", 3, 0);
  struct Case {
    int32_t level;
    bool pin, truck, plant;
  };
  const Case cases[] = {
      {1, false, false, true}, {2, false, false, true}, {3, true, true, false}, {4, true, false, false}};
  std::vector<FarmUIView*> views;
  for (const Case& c : cases) views.push_back(Step(c.level));
  RunFrames(2);
  for (size_t k = 0; k < views.size(); ++k) {
    const Case& c = cases[k];
    EXPECT_EQ(views[k]->Level(), c.level);
    EXPECT_EQ(views[k]->IsPinEnabled(), c.pin) << c.level;
    EXPECT_EQ(views[k]->IsTruckEnabled(), c.truck) << c.level;
    EXPECT_EQ(views[k]->plantAnimator->gameObject()->activeSelf(), c.plant) << c.level;
    EXPECT_FALSE(views[k]->chest->activeSelf()) << c.level;
  }
}

// Both steps are built at level 3, so step 3 starts as the current one with its pin up. The level
// moves to 4 only afterwards, which makes step 3 the one just completed when the routines run.
TEST_F(FarmMap, TheJustCompletedStepGrowsItsCropsAndTheOthersStay) {
  Enter("manual", 3, 0);
  FarmUIView* completed = Step(3);
  FarmUIView* other = Step(1);
  RunFrames(2);
  meta().ReplaceBuildingUnlockProgression(4, 0);
  completed->StartRoutine(completed->Animate());
  other->StartRoutine(other->Animate());
  RunFrames(12);
  EXPECT_FALSE(completed->IsPinEnabled());
  EXPECT_TRUE(completed->plantAnimator->gameObject()->activeSelf());
  // This is the progression's level as the view last saw it, not the step's own level, which is 3.
  EXPECT_EQ(completed->currentLevel, 4);
  EXPECT_FALSE(other->IsPinEnabled()) << "already completed";
}

}  // namespace
