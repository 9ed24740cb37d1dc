/*
 * Drives the boosters panel through its view model and checks which of its objects are active and
 * which booster state the meta context holds. The fixture puts a ready seed rain and a recharging
 * double seed into the shared contexts, shows the panel, and keeps a pointer to its view. Tests
 * then press buttons, raise finger events or call the view directly. Where a booster's state
 * changes, they run the event systems before checking how the panel answered. The contexts outlive
 * a single test, so teardown resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/island/boosters/BoostedSpawnTimePopup.h"
#include "game/island/boosters/BoosterViews.h"
#include "game/island/boosters/BoostersViewModel.h"
#include "game/island/boosters/ChargedBoosterViewModel.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiSystem.h"
#include "screens/ScreensFixture.h"
#include "support/Currencies.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/registry/UIViews.h"

namespace {

// The three boosters share unlockLevel 2, so the fixture's player level 3 passes it and level 1 in
// the lock test does not. Each tokenId must match a currency made in SetUp.
constexpr const char* kBoostersPanelBoosters = R"json({
  "seed_rain": {"SeedRainConfig": {"unlockLevel": 2, "duration": 30, "rechargeDuration": 100, "rechargeCost": 10,
                                   "seedPerSecond": 4, "tokenId": "token_rain"}},
  "double_seed": {"DoubleSeedConfig": {"unlockLevel": 2, "duration": 30, "rechargeDuration": 100,
                                       "rechargeCost": 10, "tokenId": "token_double"}},
  "giant": {"GiantBoosterConfig": {"unlockLevel": 2, "duration": 30, "rechargeDuration": 100, "rechargeCost": 10,
                                   "tokenId": "token_giant"}}
})json";

class BoostersPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ConfigManager::LoadJsonData(kBoostersPanelBoosters);
    MetaContext& meta = Contexts::sharedInstance().meta();
    // The tokens exist but hold 0, so a test that pays with one has to raise its amount first.
    for (const char* token : {"token_rain", "token_double", "token_giant"})
      testing_support::MakeCurrency(Contexts::sharedInstance(), token, 0);
    meta.SetPlayerLevel(3);
    // The mask 1 | 2 allows two boosters. The giant stays out although its config is loaded and
    // the player's level is high enough, which is how its hidden button can be put down to the
    // world.
    meta.SetEnabledBoosters(static_cast<WorldConfigComponent_Booster>(1 | 2));
    // Both booster entities are made before ShowPanel, so the panel finds their states when it
    // opens: seed rain READY, double seed in RECHARGE with a time of 20.
    MetaEntity* rain = meta.CreateEntity();
    rain->AddSeedRain(0, BoosterState::READY);
    rain->isBooster(true);
    MetaEntity* twice = meta.CreateEntity();
    twice->AddDoubleSeed(20, BoosterState::RECHARGE);
    twice->isBooster(true);
    control->ShowPanel("boosters_panel", {});
    Settle();
    view = control->gameObject()->GetComponentInChildren<BoostersViewModel>(true);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // view.
    ASSERT_NE(view, nullptr);
  }
  // The order matters: the event systems were built on the shared contexts and go before those are
  // reset, and the contexts are reset last, after the base fixture has taken down its screens.
  void TearDown() override {
    UIViews::Popup::BoostersInfo.ClearShown();
    events.reset();
    // Only the tutorial test starts the services, hence the check. They are destroyed in the
    // reverse of their starting order.
    if (GameServices::IsInitialized()) {
      GameServices::Destroy();
      AppServices::Destroy();
    }
    ScreensTest::TearDown();
    Contexts::sharedInstance().Reset();
  }
  engine::GameObject* Find(const std::string& path) { return view->gameObject()->Find(path); }
  // A screen point whose nearest element is `target` or one of its children.
  std::optional<ui::Vec2> PointOn(engine::GameObject* target) {
    ui::UiSystem& system = ui::UiSystem::Of(engine());
    const float w = static_cast<float>(engine().application().screenWidth);
    const float h = static_cast<float>(engine().application().screenHeight);
    // Samples the screen every 6 pixels from 2, so a target narrower or lower than 6 pixels can
    // fall between the samples.
    for (float y = 2; y < h; y += 6)
      for (float x = 2; x < w; x += 6) {
        // Only the front hit counts: a target fully covered by something else is not found.
        // Walking up the parents lets a hit on a button's label or icon stand for the button.
        const auto hits = system.RaycastAll({x, y});
        for (engine::GameObject* o = hits.empty() ? nullptr : hits.front().gameObject; o != nullptr; o = o->parent())
          if (o == target) return ui::Vec2{x, y};
      }
    // Empty when no sample reached the target, so callers check the result before they dereference
    // it.
    return std::nullopt;
  }
  // Invokes the touch listeners directly with a finger that has just gone down. No release
  // follows, so this stands for a touch and not for a button press.
  void FingerDown(ui::Vec2 at) {
    ui::Finger finger;
    finger.screenPosition = at;
    finger.down = true;
    ui::UiSystem::Of(engine()).touch().onFingerDown.Invoke(finger);
  }

  BoostersViewModel* view = nullptr;
  // Made with the fixture object, so it exists before SetUp creates the booster entities.
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
};

// One long run on a single panel, where each step starts from the state the last one left: open,
// touch inside, use seed rain, reopen, touch outside, toggle twice.
TEST_F(BoostersPanelTest, TheButtonOpensThePanelOfAllowedBoostersWhichATouchElsewhereCloses) {
  engine::GameObject* buttons = view->panel.get();
  ASSERT_NE(buttons, nullptr);
  EXPECT_FALSE(buttons->activeSelf()) << "closed when shown";
  EXPECT_TRUE(Find("Toggle/Badge")->activeSelf()) << "seed rain is ready";

  Find("Toggle")->GetComponent<ui::Button>()->Press();
  Settle();
  ASSERT_TRUE(buttons->activeSelf());
  EXPECT_TRUE(view->seedRainButton->activeSelf());
  EXPECT_TRUE(view->doubleSeedButton->activeSelf());
  EXPECT_FALSE(view->giantBoosterButton->activeSelf()) << "this world does not allow the giant";

  // Seed rain shows its use button; double seed its skip and time left.
  auto* rain = view->seedRainButton->GetComponent<SeedRainViewModel>();
  auto* twice = view->doubleSeedButton->GetComponent<DoubleSeedViewModel>();
  EXPECT_TRUE(rain->readyView->activeSelf());
  EXPECT_FALSE(rain->chargingView->activeSelf());
  EXPECT_TRUE(twice->chargingView->activeSelf());
  EXPECT_FALSE(twice->readyView->activeSelf());

  // A touch on one of its own buttons leaves the panel open.
  const std::optional<ui::Vec2> inside = PointOn(view->doubleSeedButton.get());
  ASSERT_TRUE(inside.has_value());
  FingerDown(*inside);
  EXPECT_TRUE(buttons->activeSelf());

  // Using seed rain turns its button to the running state and closes the
  // panel, which would hide the board the rain falls on.
  rain->readyView->GetComponent<ui::Button>()->Press();
  events->Execute();
  EXPECT_EQ(Contexts::sharedInstance().meta().seedRain().state, BoosterState::ACTIVE);
  EXPECT_TRUE(rain->activeView->activeSelf());
  EXPECT_FALSE(rain->readyView->activeSelf());
  EXPECT_FALSE(buttons->activeSelf());

  // Opened again while the rain runs, it stays open as the rain's timer
  // ticks; anywhere else closes it, and later touches change nothing.
  view->OpenBoosterPanel();
  ASSERT_TRUE(buttons->activeSelf());
  // Only the time changes, to 3, while the state stays ACTIVE. The panel must tell such a tick
  // from a start, or it would shut each time the timer moved.
  Contexts::sharedInstance().meta().ReplaceSeedRain(3, BoosterState::ACTIVE);
  events->Execute();
  EXPECT_TRUE(buttons->activeSelf());
  const float w = static_cast<float>(engine().application().screenWidth);
  const float h = static_cast<float>(engine().application().screenHeight);
  // Four pixels in from the right edge at half height, a spot that belongs to none of the panel's
  // buttons.
  FingerDown({w - 4, h / 2});
  EXPECT_FALSE(buttons->activeSelf());
  // The panel is closed here, so the first call opens it and the second closes it again.
  view->OpenBoosterPanel();
  view->OpenBoosterPanel();
  EXPECT_FALSE(buttons->activeSelf()) << "the button toggles";
}

// A running tutorial holds the panel open against touches; a booster's
// start, which ends the booster flows, still closes it.
TEST_F(BoostersPanelTest, ABoosterStartedDuringATutorialClosesThePanel) {
  AppServices::Initialize();
  RunFrames(2);  // the advert SDK starts on the next frame
  GameServices::Initialize();
  // The checkpoint is set first and then loaded, which makes the tutorial active. The assertion
  // after it guards the rest: without a running tutorial the close below would simply succeed.
  GameServices::Tutorial()->SetCheckpoint("double_seed_booster", "double_seed_booster_2");
  GameServices::Tutorial()->LoadCheckpoint();
  ASSERT_TRUE(GameServices::Tutorial()->IsTutorialActive());
  // SetUp left this token at 0; one is enough to pay for skipping the recharge.
  ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), "token_double")->ReplaceCurrency(1);
  view->OpenBoosterPanel();
  ASSERT_TRUE(view->panel->activeSelf());
  // Asks for the close directly, and the panel refuses while the tutorial runs. The booster's
  // start further down must get past this same hold.
  view->CloseBoosterPanel();
  EXPECT_TRUE(view->panel->activeSelf()) << "held open by the tutorial";

  // Double seed recharges; its token skips the recharge and starts it.
  view->doubleSeedButton->GetComponent<DoubleSeedViewModel>()->OnPurchaseButtonClicked();
  events->Execute();
  EXPECT_EQ(Contexts::sharedInstance().meta().doubleSeed().state, BoosterState::ACTIVE);
  EXPECT_FALSE(view->panel->activeSelf());
}

TEST_F(BoostersPanelTest, BelowTheUnlockLevelThePanelStaysShutBehindItsLock) {
  Contexts::sharedInstance().meta().ReplacePlayerLevel(1);
  // The panel was first shown at level 3, so it is initialised again by hand to take in level 1,
  // which is below the unlockLevel of 2.
  view->Initialize(BindingValue{});
  EXPECT_TRUE(view->IsLocked());
  EXPECT_TRUE(view->lockedView->activeSelf());
  // The toggle can still be pressed while locked; the press just must not open the panel.
  Find("Toggle")->GetComponent<ui::Button>()->Press();
  EXPECT_FALSE(view->panel->activeSelf());
}

// Follows the info button from the open panel to its popup, checking both that the popup's frame
// exists and that the layer counts it as active. TearDown clears the popup's shown mark, so this
// test leaves none behind.
TEST_F(BoostersPanelTest, TheInfoButtonOpensTheBoostersExplanation) {
  view->OpenBoosterPanel();
  Settle();
  view->gameObject()->Find("Buttons/Info")->GetComponent<ui::Button>()->Press();
  Settle();
  auto* info = Frame<BoostersInfoPopup>("boosters_info_popup");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(layer->IsActive("boosters_info_popup"));
}

}  // namespace
