/*
 * Tests how a shop visit is recorded in the player's stats, how the shop scrolls to a category,
 * and when the popup after adverts offers the shop. The visit tests show the popup through its
 * handle and read the stats back, while the focus tests build a small scroll view by hand so that
 * row positions are round numbers. Both fixtures share the same empty stats, which have to exist
 * before the shop is shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/shop/shop/ShopCategoryViewModel.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/ScreensFixture.h"
#include "screens/shop/AfterAdsPopup.h"
#include "screens/shop/ShopPopup.h"
#include "ui/registry/UIViews.h"

namespace {

class ShopPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    contexts.meta().SetStats(StatsData{});
  }
  void TearDown() override {
    UIViews::Popup::Shop.Hide();
    UIViews::Popup::AfterAds.Hide();
    Settle();
    // The handles keep what they showed after the scene has gone.
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::AfterAds.ClearShown();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  const StatsData& Stats() { return contexts.meta().stats().data; }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ShopPopupTest, EachVisitCountsAndKeepsItsSourceAndDuration) {
  StatsData old;
  // Leftovers of an earlier visit: the index must go on from 4 to 5, while duration and selected
  // item must start afresh.
  old.shopOpenIndex = 4;
  old.shopDuration = 9;
  old.shopLastSelectedItem = "old";
  contexts.meta().ReplaceStats(old);
  UIViews::Popup::Shop.Show([](ShopPopupProperties& p) { p.source = "currency_panel"; });
  Settle();
  ASSERT_NE(Frame<ShopPopup>("shop_popup"), nullptr);
  EXPECT_EQ(Stats().shopOpenIndex, 5);
  EXPECT_EQ(Stats().shopSource, "currency_panel");
  EXPECT_TRUE(Stats().shopLastSelectedItem.empty());
  EXPECT_GT(Stats().shopDuration, 0) << "counted from 0 while shown";
  // Staying under the old 9 shows the time was reset, since going on from 9 could only give more.
  EXPECT_LT(Stats().shopDuration, 9);
}

TEST_F(ShopPopupTest, TheVisitsTimeGrowsInTheRecordItselfFrameByFrame) {
  UIViews::Popup::Shop.Show();
  Settle();
  ASSERT_TRUE(layer->IsActive("shop_popup"));
  // The record is saved whole and nothing listens to it: no frame makes a
  // new one.
  const StatsComponent* record = &contexts.meta().stats();
  float last = Stats().shopDuration;
  for (int frame = 0; frame < 10; ++frame) {
    RunFrames(1);
    // Comparing addresses shows that the component is edited in place; a replaced one could hold
    // equal values and still be a new record.
    EXPECT_EQ(&contexts.meta().stats(), record) << frame;
    EXPECT_GT(Stats().shopDuration, last) << frame;
    last = Stats().shopDuration;
  }
}

// A scroll view of 100 high over rows of 100 each, content 500 high, rows
// placed from the content's top downwards.
class ShopFocusTest : public ShopPopupTest {
 protected:
  void SetUp() override {
    ShopPopupTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"top": {"ShopCategory": {"bundles": []}},
        "middle": {"ShopCategory": {"bundles": []}}, "end": {"ShopCategory": {"bundles": []}}})"));
    root = engine::GameObject::Create("Shop");
    root->AddComponent<ui::RectTransform>()->SetSizeDelta({400, 100});
    popup = root->AddComponent<ShopPopup>();
    scroll = root->AddComponent<ui::ScrollRect>();
    engine::GameObject* holder = engine::GameObject::Create("Content");
    holder->SetParent(root, false);
    content = holder->AddComponent<ui::RectTransform>();
    // The content is 500 high in a view of 100, which leaves 400 of room to scroll; the end row is
    // held to that limit.
    content->SetSizeDelta({400, 500});
    scroll->content = content;
    popup->scrollView = scroll;
    // y takes the values 50, -200 and -450, so the rows are anchored at 0, -250 and -500.
    float y = 50;  // the first row's centre just above the origin
    for (const char* id : {"top", "middle", "end"}) {
      engine::GameObject* row = engine::GameObject::Create(id);
      row->SetParent(holder, false);
      auto* rect = row->AddComponent<ui::RectTransform>();
      rect->SetSizeDelta({400, 100});
      rect->SetAnchoredPosition({0, y - 50});
      // Gives the row the category id that FocusOnCategory is asked for.
      row->AddComponent<ShopCategoryViewModel>()->Initialize(BindingValue(std::string(id)));
      y -= 250;
    }
  }
  void TearDown() override {
    // The hand-built tree hangs under root, so destroying it takes the content and rows along,
    // before the scene itself is torn down.
    engine().DestroyImmediate(root);
    ShopPopupTest::TearDown();
  }

  engine::GameObject* root = nullptr;
  ShopPopup* popup = nullptr;
  ui::ScrollRect* scroll = nullptr;
  ui::RectTransform* content = nullptr;
};

TEST_F(ShopFocusTest, BringsTheRowUpAsFarAsTheContentGoes) {
  struct Case {
    const char* category;
    float y;
  };
  // top: centre 50 > 0 -> 0; middle: centre -200 -> 200; end: -450 -> the room, 400.
  for (const Case& c : {Case{"top", 0}, Case{"middle", 200}, Case{"end", 400}, Case{"unknown", 123}}) {
    SCOPED_TRACE(c.category);
    // Starting from 123, a value no known row leads to, makes an unknown category's lack of
    // movement visible. A duration of 0 moves the content at once, so no frame is run.
    content->SetAnchoredPosition({0, 123});
    popup->FocusOnCategory(c.category, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.y);
  }
}

TEST_F(ShopFocusTest, SlidesOverTheDurationAndEndsExactlyOnTheRow) {
  content->SetAnchoredPosition({0, 0});
  popup->FocusOnCategory("middle", 0.25f);
  // One frame is shorter than the 0.25 slide, so the content must be strictly between 0 and 200;
  // thirty more carry it past the end, where it must stop on 200 and not overshoot.
  RunFrames(1);
  const float part = content->anchoredPosition().y;
  EXPECT_GT(part, 0);
  EXPECT_LT(part, 200);
  RunFrames(30);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200);
}

TEST_F(ShopFocusTest, OneRowAloneNeverMoves) {
  // Removed from the back, because taking out child 1 first would shift the last row down to index
  // 1.
  engine().DestroyImmediate(content->gameObject()->GetChild(2));
  engine().DestroyImmediate(content->gameObject()->GetChild(1));
  content->SetAnchoredPosition({0, 77});
  // With several rows, focusing on top would move the content to 0; staying at 77 shows the single
  // row is left alone.
  popup->FocusOnCategory("top", 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 77);
}

TEST_F(ShopPopupTest, AfterAdvertsTheShopIsOfferedFromItsUnlockLevel) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"shop_config": {"ShopConfig": {"unlockLevel": 2}}})"));
  // One level below the unlock level and the level itself, so the limit is tested as inclusive.
  for (const int32_t level : {1, 2}) {
    SCOPED_TRACE(level);
    contexts.meta().ReplacePlayerLevel(level);
    UIViews::Popup::AfterAds.Show();
    Settle();
    auto* popup = Frame<AfterAdsPopup>("after_ads_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CanShowShop(), level >= 2);
    EXPECT_EQ(popup->gameObject()->Find("Box/Shop")->activeSelf(), level >= 2);
    if (level == 2) {
      popup->OpenShop();
      Settle();
      EXPECT_TRUE(layer->IsActive("shop_popup"));
      EXPECT_FALSE(layer->IsActive("after_ads_popup"));
    }
    // Closed after each pass, so that the popup is shown anew and works out its shop button for
    // the next level.
    UIViews::Popup::AfterAds.Hide();
    Settle();
  }
}

}  // namespace
