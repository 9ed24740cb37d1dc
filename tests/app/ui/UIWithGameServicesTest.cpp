#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopViewModel.h"
#include "generated/MetaContext.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "ui/meta/ShopMetaScreenPage.h"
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
  const bool loggable = Dbg::isLoggable;
  Dbg::isLoggable = true;  // the analytics handler logs each event it sends

  page->Enter();
  RunFrames(30);
  EXPECT_NEAR(meta.stats().data.shopDuration, 0.5f, 1e-3f);
  page->Exit();
  page->Enter();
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

}  // namespace
