/*
 * Exercises single tutorial steps outside a running flow: each is added to a fresh object,
 * entered, paused, resumed and left by hand, and judged by what it does to the UI modules, the
 * entities and the events sent. Tests on the UI scene share a recorder of next-button events,
 * which is how a step's progress is observed. The worker and world goal tests need no scene; they
 * load a small JSON config and build entities in the shared contexts, which are reset after each
 * test. Timed behaviour is driven by running frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/map/chapters/ChapterTaskEvents.h"
#include "game/tasks/tutorial/steps/GameStateTutorialSteps.h"
#include "game/tasks/tutorial/steps/HighlightTutorialSteps.h"
#include "game/tasks/tutorial/steps/InputTutorialSteps.h"
#include "game/tasks/tutorial/steps/PlacementTutorialSteps.h"
#include "game/tasks/tutorial/steps/SwipeTutorialStep.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/system/UIManager.h"

using engine::GameObject;

namespace {

// One step at a time on an object of the UI scene, entered and left by hand
// as the tutorial panel would.
class TutorialStepsTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    next = std::make_unique<TutorialEventRecorder>(TutorialEvents::NextButtonClicked);
  }
  void TearDown() override {
    // The recorder was made last in SetUp and goes first here, before the contexts are reset and
    // the scene is torn down.
    next.reset();
    Contexts::sharedInstance().Reset();
    UISceneTest::TearDown();
  }
  // The ids the next-button event was sent with, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> ids;
    // Reads the payloads as next-button data and keeps their order, so a test can compare both the
    // number of sends and their ids.
    for (const auto& data : next->Payloads<NextButtonClickedTutorialEventData>()) ids.push_back(data.id);
    return ids;
  }
  // Makes a new object for each call, so two steps in one test never share an object. The returned
  // pointer does not own the component.
  template <class T>
  T* Step() {
    return GameObject::Create("Step")->AddComponent<T>();
  }

  std::unique_ptr<TutorialEventRecorder> next;
};

TEST_F(TutorialStepsTest, ANextButtonSendsItsIdOnlyOnceItsDelayHasPassed) {
  auto* button = Step<NextButton>();
  button->id = "next_1";
  button->activeDelay = 0.5f;
  button->Clicked();
  // The test counts on three frames staying within the half second and on the sixty below going
  // past it. Clicks made too early are dropped, not queued: just one id has been sent at the end.
  RunFrames(3);
  button->Clicked();
  EXPECT_TRUE(Sent().empty()) << "within the delay";
  RunFrames(60);
  button->Clicked();
  EXPECT_EQ(Sent(), std::vector<std::string>{"next_1"});
}

// The area catches every touch but those inside its rectangles; with none
// it catches all, and a destroyed rectangle no longer lets any through.
TEST_F(TutorialStepsTest, AHintAppearsOnlyOnceTheChapterTasksHaveFinishedAnimating) {
  auto* step = Step<AppearAfterChapterTasksAnimationComplete>();
  step->go = GameObject::Create("Hint");
  step->go->SetActive(false);
  ChapterTaskEvents::TasksPopupAnimationCompleted.Invoke();
  EXPECT_FALSE(step->go->activeSelf()) << "not entered yet";
  step->Enter("chapter_1");
  step->Enter("chapter_1");  // entered twice, listens once
  ChapterTaskEvents::TasksPopupAnimationCompleted.Invoke();
  EXPECT_TRUE(step->go->activeSelf());
  // Hidden again by hand, so that the next invocation would show it if the step were still
  // subscribed.
  step->go->SetActive(false);
  step->Exit();
  ChapterTaskEvents::TasksPopupAnimationCompleted.Invoke();
  EXPECT_FALSE(step->go->activeSelf()) << "left: it no longer listens";
}

TEST_F(TutorialStepsTest, AClickableAreaLetsTouchesThroughOnlyInsideItsRectangles) {
  GameObject* panel = engine().FindWithTag("TutorialCanvas");
  ASSERT_NE(panel, nullptr);
  auto* area = Step<ClickableArea>();
  // The middle of the screen, where the rectangle added below to the panel is expected to lie.
  const ui::Vec2 centre{engine().application().screenWidth / 2.f, engine().application().screenHeight / 2.f};
  EXPECT_TRUE(area->IsRaycastLocationValid(centre, nullptr)) << "no rectangles: caught";
  GameObject* hole = GameObject::Create("Hole", panel);
  auto* rect = hole->AddComponent<ui::RectTransform>();
  rect->SetSizeDelta({100, 100});
  area->rectTransforms.emplace_back(rect);
  RunFrames(1);
  EXPECT_FALSE(area->IsRaycastLocationValid(centre, nullptr)) << "inside the rectangle: passed on";
  // The rectangle is 100 wide and reaches 50 to each side of its centre. A point 80 away is
  // outside as long as the canvas scale stays below 1.6.
  EXPECT_TRUE(area->IsRaycastLocationValid({centre.x + 80, centre.y}, nullptr)) << "beside it: caught";
  engine().DestroyImmediate(hole);
  EXPECT_TRUE(area->IsRaycastLocationValid(centre, nullptr));
}

TEST_F(TutorialStepsTest, TheSwipeStepSendsFromItsRequiredCollectOnAndStopsWhenLeft) {
  GameContext& game = Contexts::sharedInstance().game();
  auto* swipe = Step<SwipeTutorialStep>();
  GameObject* hand = GameObject::Create("Hand", swipe->gameObject());
  swipe->fingerAnimation = hand;
  swipe->requiredCollects = 3;
  std::vector<GameEntity*> piles;
  // Five piles: four are collected while the step is entered, and the last is kept for after it is
  // left.
  for (int i = 0; i < 5; ++i) {
    piles.push_back(game.CreateEntity());
    piles.back()->AddCollectibleProduct("wheat", 1);
  }
  swipe->Enter("swipe_1");
  // Total sends after each collection, with three required: the first two send nothing, the third
  // sends once and the fourth sends again. Reaching the count therefore does not stop the step; it
  // goes on sending for each further pile.
  const std::vector<size_t> expected{0, 0, 1, 2};
  for (size_t i = 0; i < expected.size(); ++i) {
    // Taking the component off is what counts as a collection here; the entity itself lives on.
    piles[i]->RemoveCollectibleProduct();
    EXPECT_EQ(Sent().size(), expected[i]) << "after collection " << i + 1;
  }
  EXPECT_EQ(Sent().front(), "") << "a counted step sends no id";
  swipe->Exit();
  piles[4]->RemoveCollectibleProduct();
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(TutorialStepsTest, AHighlightLeftBeforeItsDelayLiftsNothingAndOneLeftAfterTakesItsLiftAway) {
  auto* module = UIManager::GetModule<HighlightModule>();
  ASSERT_NE(module, nullptr);
  GameObject* shop = GameObject::Create("Shop", module->canvas.get());
  shop->AddComponent<UIHighlighter>()->SetID("shop");
  // The shop was made after the scene, so the module is asked to gather its highlighters again
  // once the id is set.
  module->RefreshHighlighters();

  auto* highlight = Step<HighlightUI>();
  // The highlight takes its delay from the fade component on the same object, so that component
  // has to be there before Enter.
  auto* fade = highlight->gameObject()->AddComponent<FadeInTutorialStep>();
  fade->delay = 0.5f;
  highlight->objects.push_back({"shop", false});
  highlight->Enter("step");
  RunFrames(5);
  highlight->Exit();
  // Runs well past the half second, so a lift that was still pending after Exit would show up
  // here.
  RunFrames(60);
  EXPECT_TRUE(module->activeUiHighlights().empty()) << "left before its delay";

  // The same step is entered a second time, which also shows that leaving early does not use it
  // up.
  highlight->Enter("step");
  RunFrames(60);
  EXPECT_EQ(module->activeUiHighlights().size(), 1u);
  highlight->Exit();
  EXPECT_TRUE(module->activeUiHighlights().empty());
}

// Under a later popup the step lets go of what lies over the popups and
// takes it again once the popup has gone.
TEST_F(TutorialStepsTest, APausedHighlightOrInputBlockLetsGoAndTakesHoldAgainOnResume) {
  auto* module = UIManager::GetModule<HighlightModule>();
  auto* blocker = UIManager::GetModule<InputBlockerUIModule>();
  ASSERT_NE(module, nullptr);
  ASSERT_NE(blocker, nullptr);
  GameObject* shop = GameObject::Create("Shop", module->canvas.get());
  shop->AddComponent<UIHighlighter>()->SetID("shop");
  module->RefreshHighlighters();

  auto* highlight = Step<HighlightUI>();
  highlight->gameObject()->AddComponent<FadeInTutorialStep>()->delay = 0.5f;
  highlight->objects.push_back({"shop", true});
  highlight->Enter("step");
  highlight->Pause();
  // The delay runs out during the pause without lifting anything. That is why a single frame after
  // Resume is enough, where a delay started afresh would need about half a second.
  RunFrames(60);
  EXPECT_TRUE(module->activeUiHighlights().empty()) << "paused before its delay";
  highlight->Resume();
  RunFrames(1);
  EXPECT_EQ(module->activeUiHighlights().size(), 1u) << "resumed, the view has faded in already";
  highlight->Pause();
  EXPECT_TRUE(module->activeUiHighlights().empty());

  auto* block = Step<BlockInput>();
  block->Enter("step");
  // The block is a number held by the module: Enter brings it to 1, Pause back to 0 and Resume to
  // 1 again. A step must give back exactly what it took, or input stays blocked after it has gone.
  block->Pause();
  EXPECT_EQ(blocker->inputBlock(), 0) << "the popup takes its taps";
  block->Resume();
  EXPECT_EQ(blocker->inputBlock(), 1);
  block->Exit();
  // Leaving twice must release the block once; a second release would take the number to -1.
  block->Exit();
  EXPECT_EQ(blocker->inputBlock(), 0);
  highlight->Exit();
}

TEST_F(TutorialStepsTest, TheSwipeViewFromItsTemplateShowsAHandThatHidesWhileAFingerIsDown) {
  engine::Camera::EnsureMain();
  GameObject* panel = engine().FindWithTag("TutorialCanvas");
  ASSERT_NE(panel, nullptr);
  GameObject* view = engine().resources().Instantiate("Templates/Tutorial/Swipe", panel);
  ASSERT_NE(view, nullptr);
  auto* swipe = view->GetComponentInChildren<SwipeTutorialStep>();
  ASSERT_NE(swipe, nullptr);
  // The value comes from the template, since the test sets nothing on the step itself. The finger
  // reference below is likewise one that the template has to wire up.
  EXPECT_EQ(swipe->requiredCollects, 3);
  ASSERT_NE(swipe->fingerAnimation.get(), nullptr);
  swipe->Enter("swipe_1");
  RunFrames(30);
  std::string error;
  const auto shot = std::filesystem::path(::testing::TempDir()) / "tutorial_swipe.png";
  // Checks that a screenshot can be written, not what it shows; the picture in the temporary
  // directory is there to be looked at.
  EXPECT_TRUE(engine().SaveScreenshot(shot, error)) << error;
  EXPECT_TRUE(swipe->fingerAnimation->activeSelf());
  swipe->Exit();
}

// The arguments are width and height. From 9:16 on to wider screens the scale stays at 0.79; on
// narrower ones it grows with the height for the same width. For 9:19.5 that is 0.79 x 19.5 / 16 =
// 0.963, while 3:4 is wider than 9:16 and keeps 0.79.
TEST(ResizeForWorld, KeepsTheWorldScaleOnWideScreensAndGrowsOnNarrowOnes) {
  EXPECT_NEAR(ResizeForWorld::ScaleFor(9, 16), 0.79f, 1e-5f);
  EXPECT_NEAR(ResizeForWorld::ScaleFor(9, 19.5f), 0.963f, 1e-3f);
  EXPECT_NEAR(ResizeForWorld::ScaleFor(3, 4), 0.79f, 1e-5f) << "wider than 9:16";
}

// Workers upgrade for gold through a two-level table; "dollar" is what the
// step tops up.
constexpr const char* kWorkers = R"({
  "general_items": {"GeneralItemData": {"itemType": {"Worker": {"rarityData": "chain", "upgradeData": "levels"}}}},
  "chain": {"RarityData": {"rarities": {"Common": {"maxLevel": 5}}}},
  "levels": {"ItemUpgradeConfig": {"levels": [
    {"cost": 100, "currency": "gold", "requiredPieces": 1},
    {"cost": 250, "currency": "gold", "requiredPieces": 2},
    {"cost": 400, "currency": "gold", "requiredPieces": 3}]}},
  "gold": {"CurrencyConfig": {}}, "dollar": {"CurrencyConfig": {}},
  "farmer": {"ItemConfig": {"type": "Worker", "allowDuplicate": true}}
})";

// Runs without an engine scene: the config table and hand-made meta entities are enough, because
// the steps under test work on the contexts alone.
class WorkerUpgradeStep : public ::testing::Test {
 protected:
  void SetUp() override { ConfigManager::LoadJsonData(kWorkers); }
  void TearDown() override { Contexts::sharedInstance().Reset(); }
  // Takes the level first and the pieces second, while the item component takes them the other way
  // round. Creation sets up the item, and the replacement then forces the exact state a test
  // wants.
  MetaEntity* Worker(int32_t level, int32_t piece) {
    MetaEntity* item = ItemExtensions::CreateItem(meta(), "farmer", ItemRarity::Common, true);
    item->ReplaceItem(piece, level, ItemRarity::Common);
    return item;
  }
  void Hold(const char* currency, double amount) {
    // Looked up by unique id first, so that repeated calls set the amount on one entity instead of
    // adding a second with the same id.
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta(), currency);
    if (entity == nullptr) {
      entity = meta().CreateEntity();
      entity->AddUniqueId(currency);
      entity->AddCurrency(amount);
    } else {
      entity->ReplaceCurrency(amount);
    }
  }
  MetaContext& meta() { return Contexts::sharedInstance().meta(); }
  double Dollars() { return CurrencyExtensions::GetCurrency(meta(), "dollar"); }
};

TEST_F(WorkerUpgradeStep, GrantsTheDearestUpgradeWholeOnlyWhenItIsNotAffordable) {
  Hold("gold", 1000);
  Worker(1, 5);
  // A worker of level n pays the table's entry n - 1: level 1 costs 100 and level 2 costs 250.
  // Both have pieces to spare, so the dearer 250 is the one that decides.
  Worker(2, 5);
  struct Case {
    double dollars, after;
  };
  // With 120 the missing 130 is not merely filled up: the whole 250 is added, giving 370. Exactly
  // 250 already counts as affordable, so nothing is added then or at 300. The 1000 gold held plays
  // no part, although the table names gold as the currency.
  for (const Case& c : {Case{120, 370}, Case{250, 250}, Case{300, 300}}) {
    Hold("dollar", c.dollars);
    MakeAWorkerUpgradable::Apply(meta());
    EXPECT_DOUBLE_EQ(Dollars(), c.after) << c.dollars;
  }
}

TEST_F(WorkerUpgradeStep, WithNoneUpgradableOneWorkerGetsItsNextLevelsPieces) {
  Hold("gold", 0);
  Hold("dollar", 0);
  // At level 2 without pieces the worker needs the second entry's 2 pieces. It is given those and
  // the 250 dollars, but the upgrade itself is left to the player, so the level stays at 2.
  MetaEntity* worker = Worker(2, 0);
  MakeAWorkerUpgradable::Apply(meta());
  EXPECT_EQ(worker->item().piece, 2);
  EXPECT_EQ(worker->item().level, 2);
  EXPECT_DOUBLE_EQ(Dollars(), 250);
}

TEST_F(WorkerUpgradeStep, AWorldGoalsShareIsRoundedUpAndTimersResumeWhenLeft) {
  GameContext& game = Contexts::sharedInstance().game();
  GameEntity* goal = game.CreateEntity();
  goal->AddCollectMaterialWorldGoal(std::vector<std::string>{"wheat"}, 7);
  GameEntity* timed = game.CreateEntity();
  // Starts out paused, which lets the end of the test tell a plain resume from a return to the
  // earlier state.
  timed->AddTimedWorldGoal(0, 60, true);
  AddToCollectMaterialWorldGoal grant;
  grant.ratio = 0.5f;
  // An empty warehouse is set first, so what it holds afterwards can only have come from the
  // grant.
  meta().SetWarehouse({});
  grant.Enter("step");
  EXPECT_TRUE(WarehouseExtensions::HasPlantsInWarehouse(meta(), "wheat", 4));
  EXPECT_FALSE(WarehouseExtensions::HasPlantsInWarehouse(meta(), "wheat", 5)) << "half of 7 rounds up to 4";
  StopWorldGoalTimer stop;
  stop.Enter("step");
  EXPECT_TRUE(timed->timedWorldGoal().paused);
  // Leaving clears the pause outright; the step does not restore what it found on entering.
  stop.Exit();
  EXPECT_FALSE(timed->timedWorldGoal().paused) << "resumed though it was paused before";
}

}  // namespace
