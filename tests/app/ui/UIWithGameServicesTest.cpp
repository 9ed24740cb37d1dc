/*
 * Drives UI components on top of the initialized app services and checks their effects on sound,
 * visit stats, analytics and popups. The fixture starts the app services alone; a test that needs
 * the game services calls GameServices::Initialize itself, which leaves the time before that call
 * open to testing. Effects are read from outside the components: clips from the recording
 * speakers, visits from the meta context's stats, analytics from the captured log, popups from
 * UIViews. RunFrames moves the time that throttling and visit durations depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopViewModel.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/meta/ShopMetaScreenPage.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/BannerCloseUI.h"
#include "ui/widgets/UIButton.h"

using engine::GameObject;

namespace {

class UIWithGameServicesTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine().audio().SetOutput(&speakers);
    AppServices::Initialize();
  }
  // Takes things down in the reverse of their start: game services first, then app services, then
  // the shared contexts, so that stats set by one test do not reach the next. The engine was given
  // a pointer to speakers, a member of this fixture, so the output is cleared before the member
  // dies.
  void TearDown() override {
    GameServices::Destroy();
    AppServices::Destroy();
    Contexts::sharedInstance().Reset();
    engine().audio().SetOutput(nullptr);
    ServicesTest::TearDown();
  }
  size_t Taps() const {
    return static_cast<size_t>(std::count(speakers.clips.begin(), speakers.clips.end(), "Sounds/UI/UI-Tap"));
  }

  testing_support::RecordingSpeakers speakers;
};

TEST_F(UIWithGameServicesTest, AButtonTapsOncePerReleaseOnceTheGameServicesExist) {
  auto* button = GameObject::Create("Button")->AddComponent<UIButton>();
  ui::PointerEventData data;
  RunFrames(10);  // past the effect handler's first throttle window
  button->OnPointerDown(data);
  button->OnPointerUp(data);
  EXPECT_EQ(Taps(), 0u) << "during start-up there is nothing to play it";

  GameServices::Initialize();
  RunFrames(10);
  button->OnPointerDown(data);
  EXPECT_EQ(Taps(), 0u) << "a press is silent";
  button->OnPointerUp(data);
  EXPECT_EQ(Taps(), 1u);
  RunFrames(10);
  // No OnPointerDown comes before this one: the tap belongs to the release and needs no matching
  // press.
  button->OnPointerUp(data);  // a second release of the same press
  EXPECT_EQ(Taps(), 2u);
}

TEST_F(UIWithGameServicesTest, EnteringTheShopTwiceCountsTwoVisitsAndRestartsTheirTime) {
  GameServices::Initialize();
  MetaContext& meta = Contexts::sharedInstance().meta();
  StatsData stats;
  stats.shopOpenIndex = 4;
  stats.shopLastSelectedItem = "gems_1";
  meta.SetStats(stats);

  GameObject* o = GameObject::Create("ShopPage");
  // Held inactive while the components are added and wired, so that activation finds viewModel and
  // pageId already set.
  o->SetActive(false);
  auto* page = o->AddComponent<ShopMetaScreenPage>();
  auto* model = o->AddComponent<ShopViewModel>();
  model->initializationMode = ViewModelInitializationMode::None;
  page->viewModel = model;
  page->pageId = "shop";
  o->SetActive(true);
  page->Show(false);
  EXPECT_TRUE(model->isListening());
  log.Clear();
  // The flag is static and outlives the test, so its old value is kept and put back below.
  const bool loggable = Dbg::isLoggable;
  Dbg::isLoggable = true;  // the analytics handler logs each event it sends

  page->Enter();
  RunFrames(30);
  // 30 frames give 0.5 s, so a frame lasts 1/60 s; the 6 frames of the second visit give 0.1 s.
  EXPECT_NEAR(meta.stats().data.shopDuration, 0.5f, 1e-3f);
  page->Exit();
  page->Enter();
  // The index started at 4 and each Enter adds one: 4, 5, 6. Exit adds nothing.
  EXPECT_EQ(meta.stats().data.shopOpenIndex, 6);
  EXPECT_EQ(meta.stats().data.shopDuration, 0) << "each visit counts from zero";
  EXPECT_EQ(meta.stats().data.shopSource, "tab");
  EXPECT_EQ(meta.stats().data.shopLastSelectedItem, "");
  RunFrames(6);
  EXPECT_NEAR(meta.stats().data.shopDuration, 0.1f, 1e-3f);
  Dbg::isLoggable = loggable;

  int funnels = 0;
  for (const std::string& line : log.texts())
    if (line.find("iap_shop_funnel") != std::string::npos) {
      ++funnels;
      EXPECT_NE(line.find("\"step\":\"shop_open\""), std::string::npos) << line;
      EXPECT_NE(line.find("\"source\":\"tab\""), std::string::npos) << line;
    }
  EXPECT_EQ(funnels, 2);

  page->Hide(false, nullptr);
  EXPECT_FALSE(model->isListening());
}

TEST_F(UIWithGameServicesTest, TheBannerCloseButtonFollowsTheBannerOnlyWhenEnabledBeforeStartUpCompletes) {
  GameServices::Initialize();
  struct Case {
    bool enabledBeforeStartUp;
    bool listens;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    GameObject* o = GameObject::Create("BannerClose");
    o->SetActive(false);
    auto* close = o->AddComponent<BannerCloseUI>();
    close->bgObject = GameObject::Create("Bg");
    close->buttonObject = GameObject::Create("Button");
    if (c.enabledBeforeStartUp) o->SetActive(true);
    // The order around this event is the whole case: the component listens if it was active when
    // the event was raised, and activating it afterwards is too late.
    StartupEvents::InitializationCompleted.Raise();
    if (!c.enabledBeforeStartUp) o->SetActive(true);
    EXPECT_EQ(close->isListening(), c.listens) << c.enabledBeforeStartUp;

    GameServices::AdsHandler()->BannerStatusChanged.Raise(GameServices::AdsHandler(), {false});
    EXPECT_EQ(close->buttonObject->activeSelf(), !c.listens) << "the scene's state is kept when not listening";
    EXPECT_EQ(close->bgObject->activeSelf(), !c.listens);
    GameServices::AdsHandler()->BannerStatusChanged.Raise(GameServices::AdsHandler(), {true});
    EXPECT_TRUE(close->buttonObject->activeSelf());
    EXPECT_TRUE(close->bgObject->activeSelf());

    o->SetActive(false);
    EXPECT_FALSE(close->isListening());
    // Deactivating must drop both subscriptions, the start-up one included. It also lets the
    // second case begin with no listener left over from the first.
    EXPECT_FALSE(GameServices::AdsHandler()->BannerStatusChanged.HasSubscribers());
    EXPECT_FALSE(StartupEvents::InitializationCompleted.HasSubscribers());
    engine().DestroyImmediate(o);
  }
}

TEST_F(UIWithGameServicesTest, TheBannerCloseButtonOffersTheRemoveAdsProduct) {
  auto* close = GameObject::Create("BannerClose")->AddComponent<BannerCloseUI>();
  close->OpenOffer();
  ASSERT_EQ(UIViews::Popup::Offer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Offer.Shown().back().id, "dv_iap_remove_forced_ads");
  // The list of shown popups belongs to UIViews, not to the fixture, so the test empties it
  // itself.
  UIViews::Popup::Offer.ClearShown();
}

}  // namespace
