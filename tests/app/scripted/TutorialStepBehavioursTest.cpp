#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/camera/CameraExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "game/island/board/BoardExtensions.h"
#include "game/tasks/tutorial/TutorialFlow.h"
#include "game/tasks/tutorial/TutorialPanel.h"
#include "game/tasks/tutorial/TutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/tasks/tutorial/steps/GameStateTutorialSteps.h"
#include "game/tasks/tutorial/steps/HighlightTutorialSteps.h"
#include "game/tasks/tutorial/steps/InputTutorialSteps.h"
#include "game/tasks/tutorial/steps/PlacementTutorialSteps.h"
#include "game/world/npcs/NpcExtensions.h"
#include "game/world/orders/OrderViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/entities/Group.h"
#include "platform/entities/Matcher.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "save/database/DatabaseService.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"
#include "ui/transitions/Easing.h"

// Step behaviours on the running island, each shown on the tutorial panel
// as a flow's step is, and left the same way.
namespace {

using engine::GameObject;
using engine::Vec3;

class TutorialStepBehaviours : public IslandGameTest {
 protected:
  void SetUp() override {
    IslandGameTest::SetUp();
    tutorial = GameServices::Tutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->Panel(), nullptr);
  }

  // Shows a step whose view carries one behaviour T, set as `setup` says,
  // and hands back the entered behaviour.
  template <class T>
  T* Show(const std::function<void(T&)>& setup = {}) {
    const std::string path = "Test/StepView" + std::to_string(nodes.size());
    engine->resources().RegisterTemplate(path, [setup](GameObject* parent) {
      GameObject* view = GameObject::Create("StepView", parent);
      view->AddComponent<ui::RectTransform>();
      T* behaviour = view->AddComponent<T>();
      if (setup) setup(*behaviour);
      return view;
    });
    nodes.push_back(std::make_unique<TutorialStepNode>("test_step", path, false));
    tutorial->Panel()->ShowStep(nodes.back().get());
    GameObject* view = tutorial->Panel()->CurrentStepInstance();
    return view != nullptr ? view->GetComponent<T>() : nullptr;
  }
  // Leaves the shown step; its view goes at the end of the frame.
  void Leave() {
    tutorial->Panel()->ShowStep(nullptr);
    Frames(1);
  }

  GameContext& game() { return Contexts::sharedInstance().game(); }
  MetaContext& meta() { return Contexts::sharedInstance().meta(); }
  GameEntity& Camera() { return *game().cameraEntity(); }
  // The island's camera follows the hero; the tests that move it hold it
  // still, as a view with LockCamera does, for the whole test.
  void HoldCamera() { CameraExtensions::LockCamera(game()); }
  // Puts the world camera at `at` with `size` over the next frame.
  void PutCamera(Vec3 at, float size) {
    CameraExtensions::MoveCameraWithDuration(game(), at, size, 0, Easing::EaseType::Lerp);
    Frames(2);
  }
  // Where a world point is on screen, and where a view on the canvas is.
  static engine::Vec2 ScreenOfWorld(Vec3 world) {
    const Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static engine::Vec2 ScreenOfView(const GameObject& view) {
    const Vec3 s = UIManager::GetModule<UICameraModule>()->Camera()->WorldToScreenPoint(view.position());
    return {s.x, s.y};
  }
  static bool Over(const GameObject& view, Vec3 world) {
    const engine::Vec2 a = ScreenOfView(view);
    const engine::Vec2 b = ScreenOfWorld(world);
    return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1;
  }
  bool PopupOpen(const std::string& id) {
    auto* control = UIManager::GetModule<UIControlModule>();
    return control != nullptr && control->popupLayer && control->popupLayer->IsActive(id);
  }
  static bool IsLifted(const std::string& id) {
    const auto* module = UIManager::GetModule<HighlightModule>();
    if (module == nullptr) return false;
    const auto& held = module->activeUiHighlights();
    return std::any_of(held.begin(), held.end(), [&id](const auto& h) { return h && h->ID() == id; });
  }
  // A flow of the shipped asset and the id of its second step.
  std::pair<std::string, std::string> SecondStepOf(const std::string& flowId) const {
    for (const TutorialFlow* flow : tutorial->ActiveFlows()) {
      if (flow->flowId != flowId || flow->Steps().size() < 3) continue;
      const auto* step = dynamic_cast<const TutorialStepNode*>(flow->nodes[flow->Steps()[1].stepNode].get());
      if (step != nullptr) return {flowId, step->id};
    }
    ADD_FAILURE() << "no flow " << flowId << " with two steps";
    return {};
  }

  TutorialService* tutorial = nullptr;
  std::vector<std::unique_ptr<TutorialStepNode>> nodes;
};

TEST_F(TutorialStepBehaviours, SetCameraMovesTheWorldCameraAndOnlyAMoveBackReturnsIt) {
  HoldCamera();
  const Vec3 home = Camera().position().value;
  const float size = Camera().ortographicSize().value;
  const engine::Vec2 there{home.x + 0.6f, home.y - 0.4f};
  const float zoom = size * 1.1f;
  for (bool moveBack : {false, true}) {
    SCOPED_TRACE(moveBack ? "moving back" : "staying");
    PutCamera(home, size);
    Show<SetCamera>([&](SetCamera& s) {
      s.position = there;
      s.zoom = zoom;
      s.moveBack = moveBack;
      s.speed = 4;
    });
    ASSERT_TRUE(Camera().hasMoveCamera()) << "moving from the step's entry on";
    Frames(120);
    EXPECT_NEAR(Camera().position().value.x, there.x, 1e-3f);
    EXPECT_NEAR(Camera().position().value.y, there.y, 1e-3f);
    EXPECT_FLOAT_EQ(Camera().position().value.z, home.z) << "the camera keeps its depth";
    EXPECT_NEAR(Camera().ortographicSize().value, zoom, 1e-3f);
    Leave();
    Frames(120);
    const Vec3 expected = moveBack ? home : Vec3{there.x, there.y, home.z};
    EXPECT_NEAR(Camera().position().value.x, expected.x, 1e-3f);
    EXPECT_NEAR(Camera().position().value.y, expected.y, 1e-3f);
    EXPECT_NEAR(Camera().ortographicSize().value, moveBack ? size : zoom, 1e-3f);
  }
}

// The view goes over a world point through both cameras: at once, once a
// number of frames later, or on every frame, following the camera.
TEST_F(TutorialStepBehaviours, SetWorldPositionPlacesOnItsFrameAndOnlyANegativeDelayFollowsTheCamera) {
  HoldCamera();
  const Vec3 home = Camera().position().value;
  const float size = Camera().ortographicSize().value;
  const Vec3 point{home.x + 1.5f, home.y + 2.0f, 0};
  struct Case {
    int32_t frameDelay;
    int placedAfter;  // frames after the step's entry
    bool follows;
  };
  for (const Case& c : {Case{-1, 0, true}, Case{0, 0, false}, Case{5, 5, false}}) {
    SCOPED_TRACE(c.frameDelay);
    PutCamera(home, size);
    auto* step = Show<SetWorldPosition>([&](SetWorldPosition& s) {
      s.worldPosition = point;
      s.frameDelay = c.frameDelay;
    });
    ASSERT_NE(step, nullptr);
    GameObject& view = *step->gameObject();
    EXPECT_EQ(Over(view, point), c.placedAfter == 0) << "on entry";
    for (int frame = 1; frame <= 7; ++frame) {
      Frames(1);
      EXPECT_EQ(Over(view, point), frame >= c.placedAfter) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(view.localPosition().z, 0);
    const engine::Vec2 placed = ScreenOfView(view);
    PutCamera({home.x - 0.5f, home.y - 0.5f, home.z}, size);
    Frames(2);
    EXPECT_EQ(Over(view, point), c.follows) << "after the camera moved";
    if (!c.follows) {
      EXPECT_NEAR(ScreenOfView(view).x, placed.x, 0.5f) << "placed once, it stays";
      EXPECT_NEAR(ScreenOfView(view).y, placed.y, 0.5f);
    }
    Leave();
  }
}

// A follower keeps the view on screen over the first entity of its kind while
// it moves, wherever the camera stands: a butterfly, which the island has
// none of until one is made, or the island's first NPC, its worker.
TEST_F(TutorialStepBehaviours, FollowersKeepTheViewOnTheMovingButterflyOrNpc) {
  const Vec3 home = Camera().position().value;
  const auto first = [this](const entities::Matcher& kind) {
    for (GameEntity* e : game().GetGroup(kind).GetEntities<GameEntity>()) return e;
    return static_cast<GameEntity*>(nullptr);
  };
  struct Case {
    const char* name;
    std::function<TutorialStep*()> show;
    std::function<GameEntity*()> startMoving;
  };
  const Case cases[] = {
      {"butterfly", [this] { return Show<EventItemFollower>(); },
       [&] {
         EXPECT_EQ(first(GameMatcher::Butterfly()), nullptr);
         BoardExtensions::GenerateButterfly({home.x - 1, home.y + 1.2f, 0}, false);
         return first(GameMatcher::Butterfly());
       }},
      {"npc", [this] { return Show<NpcFollower>(); },
       [&] {
         GameEntity* npc = first(GameMatcher::Npc());
         if (npc != nullptr) NpcExtensions::AddNpcMove(*npc, Vec3{home.x + 1, home.y + 1, 0}, 0);
         return npc;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialStep* step = c.show();
    ASSERT_NE(step, nullptr);
    GameObject& view = *step->gameObject();
    GameEntity* followed = c.startMoving();
    ASSERT_NE(followed, nullptr);
    const Vec3 start = followed->position().value;
    ASSERT_FALSE(Over(view, start)) << "the view was made elsewhere";
    for (int frame = 0; frame < 20; ++frame) {
      Frames(1);
      EXPECT_TRUE(Over(view, followed->position().value)) << "on screen over it, frame " << frame;
      EXPECT_FLOAT_EQ(view.localPosition().z, 0);
    }
    EXPECT_NE(followed->position().value, start) << "it did move";
    Leave();
  }
}

// The hand goes onto the card of the open product order, then 65 units up;
// without a product order it only goes up.
TEST_F(TutorialStepBehaviours, TheProductOrderHighlighterPointsAboveTheProductOrdersCard) {
  auto* control = UIManager::GetModule<UIControlModule>();
  ASSERT_NE(control, nullptr);
  const std::vector<OrderViewModel*> cards = control->gameObject()->GetComponentsInChildren<OrderViewModel>();
  ASSERT_FALSE(cards.empty()) << "the island shows its orders";
  for (const bool withProductOrder : {false, true}) {
    SCOPED_TRACE(withProductOrder ? "a product order" : "no product order");
    GameEntity* order = nullptr;
    for (GameEntity* e : game().GetGroup(GameMatcher::Order()).GetEntities<GameEntity>())
      if (e->hasUniqueId() && e->uniqueId().id == cards.back()->GetUniqueId()) order = e;
    ASSERT_NE(order, nullptr);
    // The island's orders are plant orders until production opens; the
    // card's own order stands in for a product order.
    order->isProductOrder(withProductOrder);
    auto* step = Show<ProductOrderHighlighter>();
    ASSERT_NE(step, nullptr);
    auto* rect = ui::RectTransform::Of(*step->gameObject());
    const ui::Vec2 shown = rect->anchoredPosition();
    // Without the lift: where the view was made, or on the card.
    ui::Vec2 base{0, 0};
    if (withProductOrder) {
      step->gameObject()->SetPosition(cards.back()->gameObject()->position());
      base = rect->anchoredPosition();
      EXPECT_GT(std::fabs(base.x) + std::fabs(base.y), 10.0f) << "the card is away from where the view was made";
    }
    EXPECT_NEAR(shown.x, base.x, 1e-3f);
    EXPECT_NEAR(shown.y, base.y + 65, 1e-3f);
    Leave();
    order->isProductOrder(false);
  }
}

// The view goes to the first power-up the player holds, three frames after
// the step begins, and only when that power-up's button is known.
TEST_F(TutorialStepBehaviours, TheDungeonPowerUpStepPointsAtTheFirstHeldPowerUpsButton) {
  auto* targets = UIManager::GetModule<UITargetModule>();
  ASSERT_NE(targets, nullptr);
  GameObject* canvas = tutorial->Panel()->gameObject();
  const std::vector<std::string> ids{"dv_powerup_speed", "dv_powerup_bomb", "dv_powerup_shield"};
  std::vector<GameObject*> buttons;
  for (size_t i = 0; i < ids.size(); ++i) {
    buttons.push_back(GameObject::Create(ids[i], canvas));
    buttons.back()->SetPosition({-1.0f + static_cast<float>(i), -2.0f, 0});
    if (i < 2) targets->SetTarget(ids[i], buttons.back());  // the shield has no button
  }
  struct Case {
    std::vector<double> held;  // speed, bomb, shield
    int button;                // -1: the view stays
  };
  const Case cases[] = {{{0, 0, 0}, -1}, {{0, 2, 0}, 1}, {{1, 1, 1}, 0}, {{0, 0, 3}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.held));
    for (size_t i = 0; i < ids.size(); ++i) CurrencyExtensions::SetCurrency(meta(), ids[i], c.held[i]);
    auto* step = Show<SetToDungeonPowerUpPosition>([&](SetToDungeonPowerUpPosition& s) { s.powerupIds = ids; });
    ASSERT_NE(step, nullptr);
    const Vec3 made = step->gameObject()->position();
    Frames(2);
    EXPECT_EQ(step->gameObject()->position(), made) << "not before its third frame";
    Frames(1);
    EXPECT_EQ(step->gameObject()->position(), c.button < 0 ? made : buttons[c.button]->position());
    Leave();
  }
}

// Both grants go through the currency's own add, which the tutorial hears.
TEST_F(TutorialStepBehaviours, TheKeyIsGivenOnlyToAPlayerWithoutOneAndATorchAlways) {
  struct Case {
    const char* currency;
    bool key;  // the shop key step, else the torch step
    double before, after;
  };
  const Case cases[] = {{"normal_key", true, 0, 1},
                        {"normal_key", true, 2, 2},
                        {"normal_key", true, -1, 0},
                        {"darkest_dungeon_torch", false, 0, 1},
                        {"darkest_dungeon_torch", false, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.before));
    CurrencyExtensions::SetCurrency(meta(), c.currency, c.before);
    TutorialEventRecorder earned(TutorialEvents::CurrencyEarned);
    if (c.key)
      Show<ShopKeyTutorialStep>();
    else
      Show<DarkestDungeonTorchTutorialStep>();
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), c.currency), c.after);
    const auto heard = earned.Payloads<CurrencyTutorialEventData>();
    EXPECT_EQ(heard.size(), c.after > c.before ? 1u : 0u);
    if (!heard.empty()) {
      EXPECT_EQ(heard.front().id, c.currency);
    }
    Leave();
  }
}

// The step closes its popup and no other; the popup's close is heard as a
// tutorial event.
TEST_F(TutorialStepBehaviours, ClosePopupOnTutorialStepClosesOnlyItsPopup) {
  const std::string leave = UIViews::Popup::IslandLeave.ID();
  UIViews::Popup::IslandLeave.Show();
  Frames(30);
  ASSERT_TRUE(PopupOpen(leave));
  TutorialEventRecorder closed(TutorialEvents::PopupClosed);
  Show<ClosePopupOnTutorialStep>([](ClosePopupOnTutorialStep& s) { s.popupId = UIViews::Popup::Settings.ID(); });
  Frames(30);
  EXPECT_TRUE(PopupOpen(leave)) << "another popup's step leaves it open";
  EXPECT_EQ(closed.count(), 0);
  Show<ClosePopupOnTutorialStep>([&](ClosePopupOnTutorialStep& s) { s.popupId = leave; });
  Frames(30);
  EXPECT_FALSE(PopupOpen(leave));
  const auto heard = closed.Payloads<PopupOpenedTutorialEventData>();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard.front().popupId, leave);
  Leave();
}

// The dungeon's currency is lifted 0.2 seconds into the step unless a reward
// popup stands then; a skipped lift takes nobody else's lift away.
TEST_F(TutorialStepBehaviours, TheDungeonCurrencyIsLiftedAfterItsDelayUnlessARewardPopupStands) {
  auto* module = UIManager::GetModule<HighlightModule>();
  ASSERT_NE(module, nullptr);
  GameObject::Create("DungeonCoin", module->canvas.get())->AddComponent<UIHighlighter>()->SetID("dd_currency");
  module->RefreshHighlighters();
  const auto show = [this] {
    return Show<HighlightDarkestDungeonCurrencyTutorialStep>(
        [](HighlightDarkestDungeonCurrencyTutorialStep& s) { s.highlightId = "dd_currency"; });
  };

  show();
  Frames(6);  // 0.1 seconds
  EXPECT_FALSE(IsLifted("dd_currency")) << "within its delay";
  Leave();
  Frames(30);
  EXPECT_FALSE(IsLifted("dd_currency")) << "left within its delay: never lifted";

  auto* step = show();
  Frames(30);
  EXPECT_TRUE(IsLifted("dd_currency"));
  EXPECT_TRUE(step->highlighted());
  Leave();
  EXPECT_FALSE(IsLifted("dd_currency"));

  UIViews::Popup::Reward.Show([](RewardPopupProperties& p) { p.title = "Reward"; });
  Frames(5);
  ASSERT_TRUE(PopupOpen(UIViews::Popup::Reward.ID()));
  module->AddHighlight("dd_currency", true, true);  // held by another step
  step = show();
  Frames(30);
  EXPECT_FALSE(step->highlighted());
  Leave();
  EXPECT_TRUE(IsLifted("dd_currency")) << "the other hold stays";
  module->RemoveHighlight("dd_currency");
}

// The guard follows the flows while enabled: a flow that starts stills the
// scroll and brings it to its start; an ending flow frees it only at the
// next enabling.
TEST_F(TutorialStepBehaviours, BlockScrollDuringTutorialStillsTheListWhileAFlowRuns) {
  ASSERT_TRUE(tutorial->IsTutorialActive()) << "a new player starts in the first flow";
  GameObject* list = GameObject::Create("List", tutorial->Panel()->gameObject());
  list->SetActive(false);
  auto* scroll = list->AddComponent<ui::ScrollRect>();
  GameObject* content = GameObject::Create("Content", list);
  scroll->content = content->AddComponent<ui::RectTransform>();
  scroll->content->SetAnchoredPosition({0, -300});
  auto* guard = list->AddComponent<BlockScrollDuringTutorial>();
  guard->scrollRect = scroll;
  list->SetActive(true);
  EXPECT_FALSE(scroll->enabled());
  EXPECT_EQ(scroll->content->anchoredPosition(), (ui::Vec2{0, 0}));

  tutorial->ClearCurrentFlow();
  EXPECT_FALSE(scroll->enabled()) << "an ending flow is not seen at once";
  guard->SetEnabled(false);
  guard->SetEnabled(true);
  EXPECT_TRUE(scroll->enabled());
  scroll->content->SetAnchoredPosition({0, -200});
  EXPECT_EQ(scroll->content->anchoredPosition(), (ui::Vec2{0, -200})) << "free to scroll";

  const auto [flowId, stepId] = SecondStepOf("upgrade");
  tutorial->SetCheckpoint(flowId, stepId);
  tutorial->LoadCheckpoint();
  ASSERT_TRUE(tutorial->IsTutorialActive());
  EXPECT_FALSE(scroll->enabled()) << "a flow started";
  EXPECT_EQ(scroll->content->anchoredPosition(), (ui::Vec2{0, 0}));

  guard->SetEnabled(false);
  tutorial->ClearCurrentFlow();
  scroll->SetEnabled(true);
  tutorial->SetCheckpoint(flowId, stepId);
  tutorial->LoadCheckpoint();
  EXPECT_TRUE(scroll->enabled()) << "a disabled guard no longer follows the flows";
}

// A step that completes another flow and moves the checkpoint: both are in
// the tutorial record at once, and the next start of the game resumes the
// checkpoint and never loads the completed flow again.
TEST_F(TutorialStepBehaviours, CompletingAFlowAndMovingTheCheckpointOutliveARestart) {
  ASSERT_EQ(tutorial->CurrentFlowId(), "swipe");
  const auto [flowId, stepId] = SecondStepOf("upgrade");
  Show<CompleteTutorialFlow>([](CompleteTutorialFlow& s) { s.flowId = "items"; });
  EXPECT_TRUE(tutorial->IsFlowCompleted("items"));
  EXPECT_EQ(tutorial->CurrentFlowId(), "swipe") << "the running flow goes on";
  Show<SetCheckpoint>([&](SetCheckpoint& s) {
    s.flowId = flowId;
    s.stepId = stepId;
  });
  EXPECT_EQ(tutorial->CurrentCheckpoint().flowId, flowId);
  EXPECT_EQ(tutorial->CurrentCheckpoint().stepId, stepId);
  EXPECT_EQ(tutorial->CurrentFlowId(), "swipe");
  {
    // In the data folder's record at once, before any later save.
    DatabaseService disk;
    const std::optional<std::string> row = disk.GetData(TutorialPersistency::kKey);
    ASSERT_TRUE(row);
    const Json record = Json::parse(*row).at("data");
    const std::vector<std::string> done = record.at("completedFlows");
    EXPECT_NE(std::find(done.begin(), done.end(), "items"), done.end());
    EXPECT_EQ(record.at("checkpoint").at("flowId"), flowId);
    EXPECT_EQ(record.at("checkpoint").at("stepId"), stepId);
  }
  Leave();

  Restart();
  tutorial = GameServices::Tutorial();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->IsFlowCompleted("items"));
  for (const TutorialFlow* flow : tutorial->ActiveFlows()) EXPECT_NE(flow->flowId, "items");
  EXPECT_EQ(tutorial->CurrentCheckpoint().flowId, flowId);
  EXPECT_EQ(tutorial->CurrentFlowId(), flowId) << "resumed from the checkpoint";
  EXPECT_EQ(tutorial->CurrentStepId(), stepId);
}

}  // namespace
