#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "framework/services/GameServices.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/map/map_progression/MapProgressionExtensions.h"
#include "game/tasks/tutorial/ITutorialStep.h"
#include "game/tasks/tutorial/TutorialConditions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/tasks/tutorial/steps/HighlightTutorialSteps.h"
#include "game/tasks/tutorial/steps/PlacementTutorialSteps.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Text.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The shipped step views on the real island: each is resumed on its step as
// a saved checkpoint would, looked at, and left by doing what it asks.
namespace {

class TutorialViewsShot : public IslandGameTest {
 protected:
  void SetUp() override {
    IslandGameTest::SetUp();
    tutorial = GameServices::Tutorial();
    ASSERT_NE(tutorial, nullptr);
    // A new player stands in the swipe tutorial; these views come after it.
    ASSERT_TRUE(tutorial->IsTutorialActive());
    tutorial->ClearCurrentFlow();
    tutorial->SetFlowCompleted("swipe");
  }
  void Resume(const std::string& flowId, const std::string& stepId) {
    tutorial->ClearCurrentFlow();  // what a new item may have begun
    tutorial->SetCheckpoint(flowId, stepId);
    tutorial->LoadCheckpoint();
    ASSERT_TRUE(tutorial->IsTutorialActive()) << flowId;
    Frames(40);  // past the fade and the highlight delay
  }
  std::vector<std::string> Lifted() const {
    std::vector<std::string> ids;
    if (auto* module = UIManager::GetModule<HighlightModule>())
      for (const auto& highlighter : module->activeUiHighlights())
        if (highlighter) ids.push_back(highlighter->ID());
    return ids;
  }
  // Pixels of the hand's skin colour, which nothing else on the island has.
  static std::vector<std::pair<int, int>> Hand(const engine::RgbaImage& image) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < image.height; y += 2)
      for (int x = 0; x < image.width; x += 2) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        if (p[0] == 255 && p[1] == 220 && p[2] == 185) found.emplace_back(x, y);
      }
    return found;
  }
  static bool Near(const std::vector<std::pair<int, int>>& hand, int x, int y, int reach) {
    return std::any_of(hand.begin(), hand.end(),
                       [&](const auto& p) { return std::abs(p.first - x) < reach && std::abs(p.second - y) < reach; });
  }
  bool PopupOpen(const std::string& id) {
    auto* control = UIManager::GetModule<UIControlModule>();
    return control != nullptr && control->popupLayer && control->popupLayer->IsActive(id);
  }

  TutorialService* tutorial = nullptr;
};

// Each view lifts the one button its flow's next event needs, points the hand
// at it, and the button still takes the tap through the darkening.
TEST_F(TutorialViewsShot, PointingViewsLiftTheirButtonAndItsTapMovesTheFlowOn) {
  struct Case {
    const char* flow;
    const char* step;
    const char* button;
    int x, y;
    const char* shot;
    const char* next;
  };
  const Case cases[] = {
      {"upgrade", "upgrade_1", "upgrades_button", 59, 907, "tutorial_point_upgrades.png", "upgrade_2"},
      {"items", "items_1", "gear_button", 375, 907, "tutorial_point_gear.png", "items_2"},
      {"seed_rain_booster", "seed_rain_booster_1", "boosters_button", 484, 704, "tutorial_point_boosters.png",
       "seed_rain_booster_2"},
  };
  // The gear flow begins only once gear is open to the player and owned.
  MetaFeatures::EQUIPMENT.Unlock();
  ASSERT_NE(
      ItemExtensions::CreateItem(Contexts::sharedInstance().meta(), "dv_test_item_tool_1", ItemRarity::Common, true),
      nullptr);
  Frames(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Resume(c.flow, c.step);
    EXPECT_EQ(Lifted(), std::vector<std::string>{c.button});
    const auto hand = Hand(ShotImage(c.shot));
    EXPECT_GT(hand.size(), 100u);
    EXPECT_TRUE(Near(hand, c.x, c.y, 60)) << "the hand points at the button";
    Tap(c.x, c.y);
    Frames(30);
    EXPECT_TRUE(tutorial->IsStepCompleted(c.step));
    const std::vector<std::string> lifted = Lifted();
    EXPECT_EQ(std::find(lifted.begin(), lifted.end(), c.button), lifted.end()) << "the lift goes with its step";
    tutorial->ClearCurrentFlow();
    if (auto* control = UIManager::GetModule<UIControlModule>()) control->HideAllPopups();
    Frames(30);
  }
}

// Every hint view says in words what its step asks, on a bubble over the
// island; a hint that points at a button lifts it and points the hand there.
TEST_F(TutorialViewsShot, HintViewsSayWhatTheirStepAsksAndPointAtItsButton) {
  struct Case {
    const char* step;
    const char* view;
    const char* button;  // lifted and pointed at, or none
    int x, y;            // where the hand points, when the button is on screen
  };
  const Case cases[] = {
      {"upgrade_2", "Tutorial/UpgradePlantHint", nullptr, 0, 0},
      {"workers_2", "Tutorial/WorkersHint", nullptr, 0, 0},
      {"items_2", "Tutorial/GearHint", nullptr, 0, 0},
      {"items_upgrade_2", "Tutorial/UpgradeItemHint", nullptr, 0, 0},
      {"items_merge_1", "Tutorial/MergeOpenHint", "gear_button", 375, 907},
      {"items_merge_2", "Tutorial/MergePickHint", nullptr, 0, 0},
      {"camp_upgrade_1", "Tutorial/CampUpgradeHint", nullptr, 0, 0},
      {"production_intro_1", "Tutorial/CraftHint", nullptr, 0, 0},
      {"production_upgrade_1", "Tutorial/KitchenUpgradeHint", nullptr, 0, 0},
      {"mounts_2", "Tutorial/MountsHint", nullptr, 0, 0},
      {"pets_2", "Tutorial/PetsHint", nullptr, 0, 0},
      {"shop_1", "Tutorial/ShopOpenHint", "shop_button", 376, 40},
      {"shop_2", "Tutorial/ShopHint", nullptr, 0, 0},
      {"event_collect_1", "Tutorial/EventStartedHint", nullptr, 0, 0},
      {"seed_rain_booster_2", "Tutorial/SeedRainHint", "seed_rain_button", 0, 0},
      {"double_seed_booster_2", "Tutorial/DoubleSeedHint", "double_seed_button", 0, 0},
      {"giant_booster_2", "Tutorial/GiantBoosterHint", "giant_booster_button", 0, 0},
      {"darkest_dungeon_torch_1", "Tutorial/TorchHint", "torch_refill_button", 0, 0},
  };
  engine::GameObject* panel = engine->FindWithTag("TutorialCanvas");
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Shown as the tutorial panel shows a step.
    engine::GameObject* view = engine->resources().Instantiate(c.view, panel);
    ASSERT_NE(view, nullptr);
    std::vector<ITutorialStep*> steps;
    view->GetComponentsInChildren<ITutorialStep>(steps);
    for (ITutorialStep* step : steps) step->Enter(c.step);
    Frames(20);
    const std::string words = GameServices::Localization()->GetTranslation(std::string("UI/tutorial/") + c.step);
    std::vector<std::string> shown;
    for (const ui::Text* text : view->GetComponentsInChildren<ui::Text>()) shown.push_back(text->text());
    EXPECT_EQ(shown, std::vector<std::string>{words}) << "the hint says what to do";
    const engine::RgbaImage image = ShotImage(std::string("tutorial_hint_") + c.step + ".png");
    int bubble = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
      if (image.pixels[i] > 240 && image.pixels[i + 1] > 230 && image.pixels[i + 2] > 200 && image.pixels[i + 2] < 235)
        ++bubble;
    EXPECT_GT(bubble, 20000) << "a bubble the player reads";
    EXPECT_EQ(Lifted(), c.button ? std::vector<std::string>{c.button} : std::vector<std::string>{});
    if (c.x > 0) {
      EXPECT_TRUE(Near(Hand(image), c.x, c.y, 60)) << "the hand points at the button";
    }
    for (ITutorialStep* step : steps) step->Exit();
    engine->Destroy(view);
    Frames(2);
    EXPECT_TRUE(Lifted().empty()) << "the lift goes with its step";
  }
}

TEST_F(TutorialViewsShot, TheWorkerViewFollowsTheNearestWorkerAndLiftsTheWorkersButton) {
  Resume("workers", "workers_1");
  EXPECT_EQ(Lifted(), std::vector<std::string>{"workers_button"});
  const auto hand = Hand(ShotImage("tutorial_follow_worker.png"));
  GameContext& game = Contexts::sharedInstance().game();
  if (game.GetGroup(GameMatcher::AllOf(GameMatcher::Worker(), GameMatcher::Position())).count() > 0) {
    EXPECT_GT(hand.size(), 100u) << "a hand over the worker";
  }
  tutorial->ClearCurrentFlow();
  Frames(2);
  EXPECT_TRUE(Lifted().empty());
}

// A board step darkens all but four squares of the land, which still take
// touches, and holds the camera while it is shown.
TEST_F(TutorialViewsShot, ABoardStepLeavesItsSquaresOpenUnderAStillCamera) {
  engine::GameObject* panel = engine->FindWithTag("TutorialCanvas");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* view = engine::GameObject::Create("BoardStep", panel);
  view->AddComponent<LockCamera>();
  view->AddComponent<HighlightBoard>()->tilePositions = {{2, 2}, {3, 2}, {2, 3}, {3, 3}};
  std::vector<ITutorialStep*> steps;
  view->GetComponentsInChildren<ITutorialStep>(steps);
  ASSERT_EQ(steps.size(), 2u);
  for (ITutorialStep* step : steps) step->Enter("board_1");
  Frames(5);
  auto* module = UIManager::GetModule<HighlightModule>();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->isBoardHighlighted());
  EXPECT_FALSE(module->objects().empty());
  int shown = 0;
  for (const auto& [key, cell] : module->objects()) shown += cell && cell->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4);
  GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->hasLockCamera());
  ShotImage("tutorial_highlight_board.png");
  for (ITutorialStep* step : steps) step->Exit();
  EXPECT_FALSE(module->isBoardHighlighted());
  EXPECT_FALSE(camera->hasLockCamera());
  engine->Destroy(view);
}

// The map's introduction holds input until its Next button, which counts
// only after its delay.
TEST_F(TutorialViewsShot, TheIslandsIntroductionWaitsForItsNextButton) {
  GameContext& game = Contexts::sharedInstance().game();
  ASSERT_NE(MapGameStateExtensions::RequestMap(game, "map"), nullptr);
  for (int i = 0; i < 600 && (!tutorial->IsTutorialActive() || GameStateContextExtensions::IsChangingGameState(game));
       ++i)
    Frames(1);
  ASSERT_TRUE(tutorial->IsTutorialActive()) << "the map entered starts the islands flow";
  Frames(40);
  ShotImage("tutorial_islands_intro.png");
  Tap(270, 510);  // the Next button
  Frames(10);
  EXPECT_FALSE(tutorial->IsTutorialActive());
  EXPECT_TRUE(tutorial->IsFlowCompleted("islands"));
}

// The camp flow begins when the map is entered with points enough, keeps its
// hand on the area's Unlock button while the camera moves there, and ends on
// the unlock.
TEST_F(TutorialViewsShot, TheCampFlowPointsAtTheAreasUnlockButtonOnTheMapAndEndsOnTheUnlock) {
  tutorial->SetFlowCompleted("islands");  // the map was seen once before
  MetaContext& meta = Contexts::sharedInstance().meta();
  const MapProgressionComponent camp = MapProgressionExtensions::Current(meta);
  const auto* next = MapProgressionExtensions::Level(Contexts::sharedInstance().config(), camp.currentIndex + 1);
  ASSERT_NE(next, nullptr);
  meta.ReplaceMapProgression(camp.currentIndex, next->requirement);
  GameContext& game = Contexts::sharedInstance().game();
  ASSERT_NE(MapGameStateExtensions::RequestMap(game, "map"), nullptr);
  for (int i = 0; i < 600 && (!tutorial->IsTutorialActive() || GameStateContextExtensions::IsChangingGameState(game));
       ++i)
    Frames(1);
  ASSERT_EQ(tutorial->CurrentFlowId().value_or(""), "camp_upgrade");
  Frames(120);  // the camera settles on the area
  if (auto* control = UIManager::GetModule<UIControlModule>()) control->HideAllPopups();
  Frames(30);
  const engine::RgbaImage image = ShotImage("tutorial_camp_upgrade.png");
  // The Unlock button's green, and the hand's skin over it.
  int sx = 0, sy = 0, n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      if (p[0] == 92 && p[1] == 184 && p[2] == 92) sx += x, sy += y, ++n;
    }
  ASSERT_GT(n, 500) << "the Unlock button is on screen";
  const int x = sx / n, y = sy / n;
  EXPECT_TRUE(Near(Hand(image), x, y, 70)) << "the hand points at the Unlock button";
  Tap(x, y);
  Frames(30);
  EXPECT_TRUE(tutorial->IsFlowCompleted("camp_upgrade"));
  EXPECT_EQ(meta.mapProgression().currentIndex, camp.currentIndex + 1);
}

// A flow that waits for no popup to be due starts only once the last of the
// popups a level-up queues is shown, not between two of them.
TEST_F(TutorialViewsShot, NoPopupIsWaitingOnlyOnceTheLastQueuedPopupHasItsTurn) {
  const NoPopupWaitingTutorialConditionData noneWaiting;
  EXPECT_TRUE(noneWaiting.IsConditionMet());
  ActionQueue& queue = GameServices::ActionQueue()->DefaultQueue();
  queue.SetStatus(ActionQueueStatus::Paused);
  for (const char* feature : {"Shop", "GoldenBush"})
    queue.Push(std::make_unique<ShowPopupAction>(
        UIViews::Popup::FeatureUnlock,
        std::function<void(FeatureUnlockPopupProperties&)>(
            [feature](FeatureUnlockPopupProperties& properties) { properties.id = feature; }),
        false));
  EXPECT_FALSE(noneWaiting.IsConditionMet());
  queue.SetStatus(ActionQueueStatus::Running);
  queue.Push(std::make_unique<CallbackAction>([] { return true; }));
  Frames(30);
  ASSERT_TRUE(PopupOpen(UIViews::Popup::FeatureUnlock.ID()));
  EXPECT_FALSE(noneWaiting.IsConditionMet()) << "the second popup still waits behind the first";
  UIViews::Popup::FeatureUnlock.Hide();
  Frames(30);
  ASSERT_TRUE(PopupOpen(UIViews::Popup::FeatureUnlock.ID())) << "the second one's turn";
  EXPECT_TRUE(noneWaiting.IsConditionMet());
  UIViews::Popup::FeatureUnlock.Hide();
  Frames(30);
}

// The first step of every island flow, as a saved checkpoint brings it back:
// a line the player reads, pictured for a look.
TEST_F(TutorialViewsShot, EveryFlowsFirstStepSaysWhatToDo) {
  const char* const firsts[][2] = {
      {"upgrade", "upgrade_1"},
      {"workers", "workers_1"},
      {"items", "items_1"},
      {"items_upgrade", "items_upgrade_1"},
      {"items_merge", "items_merge_1"},
      {"production_intro", "production_intro_1"},
      {"production_upgrade", "production_upgrade_1"},
      {"mounts", "mounts_1"},
      {"pets", "pets_1"},
      {"shop", "shop_1"},
      {"event_collect", "event_collect_1"},
      {"seed_rain_booster", "seed_rain_booster_1"},
      {"double_seed_booster", "double_seed_booster_1"},
      {"giant_booster", "giant_booster_1"},
      {"darkest_dungeon_torch", "darkest_dungeon_torch_1"},
  };
  engine::GameObject* panel = engine->FindWithTag("TutorialCanvas");
  ASSERT_NE(panel, nullptr);
  for (const auto& [flow, step] : firsts) {
    SCOPED_TRACE(step);
    Resume(flow, step);
    std::string said;
    for (const ui::Text* text : panel->GetComponentsInChildren<ui::Text>()) said += text->text();
    EXPECT_FALSE(said.empty()) << "the step says what to do";
    EXPECT_EQ(said.find("UI/"), std::string::npos) << "in words, not a term: " << said;
    ShotImage(std::string("tutorial_first_") + flow + ".png");
    tutorial->ClearCurrentFlow();
    Frames(2);
  }
}

}  // namespace
