/*
 * Checks the question the shop asks before a purchase: what it shows, which ways of leaving it
 * buy, how it is switched off and how it follows a changing cost. The fixture's Show fills in a
 * standard offer and lets each test override parts of it, and its purchase callback only counts
 * into bought, so a test can tell exactly how often a purchase ran. The choice to stop asking
 * lives in the player's stats, which both the popup's toggle and ShopExtensions::ConfirmPurchase
 * go by.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "framework/utils/lists/ListController.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprites.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/shop/ShopConfirmationPopup.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

namespace {

constexpr const char* kId = "shop_confirmation_popup";
// The cost is one text with the currency's sprite tag in front, so the tests compare markup and
// amount together.
constexpr const char* kDiamonds12 = "<sprite name=\"SpriteAtlases/Currencies#diamond\"> 12";

// The UI scene with the shipped diamond and energy records and a player's
// statistics that still ask before buying.
class ShopConfirmationPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    std::ifstream in(engine().resources().root() / "Data/Currencies.json");
    const Json all = Json::parse(in);
    Json some = Json::object();
    // Only two records are copied out of the file: diamond for the cost and energy for the reward
    // cell.
    for (const char* id : {"diamond", "energy"}) some[id] = all.at(id);
    ASSERT_TRUE(ConfigManager::LoadJsonData(some.dump()));
    contexts.meta().SetStats(StatsData{});
  }
  void TearDown() override {
    UIViews::Popup::ShopConfirmation.Hide();
    Settle();
    // Emptied after hiding, as the handle would otherwise carry this test's showings into the next
    // one.
    UIViews::Popup::ShopConfirmation.ClearShown();
    contexts.Reset();
    ScreensTest::TearDown();
  }

  ShopConfirmationPopup* Show(const std::function<void(ShopConfirmationPopupProperties&)>& describe) {
    // The defaults are set before describe runs, so a test states only what differs, and whatever
    // it sets wins. Settle then lets the popup finish appearing before its frame is handed out.
    UIViews::Popup::ShopConfirmation.Show([&](ShopConfirmationPopupProperties& p) {
      p.name = "Golden bush";
      p.costCurrency = "diamond";
      p.costAmount = 12;
      // Captures the fixture, which outlives the popup because TearDown hides it first.
      p.purchase = [this] { ++bought; };
      describe(p);
    });
    Settle();
    return Frame<ShopConfirmationPopup>(kId);
  }
  bool Disabled() { return contexts.meta().stats().data.disableConfirmationPopup; }
  engine::GameObject* Find(ShopConfirmationPopup& popup, const std::string& path) {
    return popup.gameObject()->Find(path);
  }

  Contexts& contexts = Contexts::sharedInstance();
  int bought = 0;
};

TEST_F(ShopConfirmationPopupTest, ShowsThePriceTheAmountAndOnlyThePartsItWasGiven) {
  struct Case {
    const char* name;
    int32_t amount;
    bool sprite;
    const char* description;
    // Amounts of zero or less show no text at all, neither x0 nor x-2; only the first case, 3,
    // gives x3.
    const char* shownAmount;
  };
  for (const Case& c : {Case{"three with a picture and a text", 3, true, "Grow faster", "x3"},
                        Case{"none, bare", 0, false, "", ""}, Case{"below none", -2, false, "", ""}}) {
    SCOPED_TRACE(c.name);
    ShopConfirmationPopup* popup = Show([&](ShopConfirmationPopupProperties& p) {
      p.amount = c.amount;
      // An empty sprite is enough, as only its presence decides whether the picture is shown.
      p.sprite = c.sprite ? std::make_shared<engine::Sprite>() : nullptr;
      p.description = c.description;
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Cost(), kDiamonds12);
    EXPECT_EQ(popup->Amount(), c.shownAmount);
    EXPECT_EQ(popup->HasSprite(), c.sprite);
    EXPECT_EQ(popup->HasDescription(), *c.description != '\0');
    EXPECT_EQ(Find(*popup, "Box/Picture")->activeSelf(), c.sprite);
    EXPECT_EQ(Find(*popup, "Box/Description")->activeSelf(), *c.description != '\0');
    EXPECT_EQ(Find(*popup, "Box/Buy/Label")->GetComponent<ui::Text>()->text(), kDiamonds12);
    EXPECT_EQ(Find(*popup, "Box/Title")->GetComponent<ui::Text>()->text(), "Golden bush");
    // Closed between cases, so each one is a fresh showing and no part left on by the first case
    // can leak into the bare ones.
    UIViews::Popup::ShopConfirmation.Hide();
    Settle();
  }
}

TEST_F(ShopConfirmationPopupTest, ListsOneCellPerRewardBought) {
  ShopConfirmationPopup* popup = Show([](ShopConfirmationPopupProperties& p) {
    p.rewards = {{"energy", RewardViewModel::FromAmount(30)}};
  });
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->rewardList.get(), nullptr);
  ASSERT_EQ(popup->rewardList->Length(), 1u);
  engine::GameObject* cell = Find(*popup, "Box/Rewards")->GetChild(0);
  // Read with no extra frames run, so an amount still counting up towards 30 would fail.
  EXPECT_EQ(cell->GetComponent<RewardViewModel>()->Amount(), "30") << "shown at once, not counted up";
}

TEST_F(ShopConfirmationPopupTest, OnlyTheBuyButtonBuysAndOnlyOnce) {
  struct Case {
    const char* name;
    std::function<void(ShopConfirmationPopup&)> close;
    int bought;
  };
  // Each case is a way of leaving the popup and the number of purchases it may cause. The first
  // calls Purchase twice without a frame between, so the guard against a second purchase must take
  // effect within the first call.
  const std::vector<Case> cases = {
      {"buy, tapped twice",
       [](ShopConfirmationPopup& p) {
         p.Purchase();
         p.Purchase();
       },
       1},
      {"the back button", [this](ShopConfirmationPopup&) { control->HideTopPopup(); }, 0},
      {"the close button",
       [this](ShopConfirmationPopup& p) { Find(p, "Box/Close")->GetComponent<ui::Button>()->Press(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bought = 0;
    // The log also holds the previous case's closing, so it is cleared to let the exact comparison
    // below cover this case alone.
    events.clear();
    ShopConfirmationPopup* popup = Show([](ShopConfirmationPopupProperties&) {});
    ASSERT_NE(popup, nullptr);
    c.close(*popup);
    Settle();
    EXPECT_EQ(bought, c.bought);
    // One closing and one closed, even for the double tap: the second call must not start the
    // closing again.
    EXPECT_EQ(events, (std::vector<std::string>{"closing shop_confirmation_popup", "closed shop_confirmation_popup"}));
    EXPECT_FALSE(layer->IsActive(kId));
  }
}

TEST_F(ShopConfirmationPopupTest, TheToggleTurnsTheQuestionOffAndPurchasesThenRunAtOnce) {
  ShopConfirmationPopup* popup = Show([](ShopConfirmationPopupProperties&) {});
  ASSERT_NE(popup, nullptr);
  ui::Toggle* toggle = popup->toggle.get();
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isOn());
  toggle->SetIsOn(true);  // as the player's tap does
  EXPECT_TRUE(Disabled());
  EXPECT_TRUE(toggle->isOn());
  popup->Close();
  Settle();
  EXPECT_EQ(bought, 0);

  // Emptied so that the check for no showings below speaks only of ConfirmPurchase.
  UIViews::Popup::ShopConfirmation.ClearShown();
  ShopExtensions::ConfirmPurchase([](ShopConfirmationPopupProperties&) {}, [this] { ++bought; });
  // Counted with no frame in between: with the question off, the purchase runs inside the call.
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(UIViews::Popup::ShopConfirmation.Shown().empty());
  EXPECT_FALSE(layer->IsActive(kId));

  // Shown again, the toggle shows the stored choice and flips nothing.
  popup = Show([](ShopConfirmationPopupProperties&) {});
  EXPECT_TRUE(popup->toggle->isOn());
  EXPECT_TRUE(Disabled());
  popup->toggle->SetIsOn(false);
  EXPECT_FALSE(Disabled());
}

TEST_F(ShopConfirmationPopupTest, ADynamicCostIsFollowedAndClosesThePopupUnboughtAtZero) {
  // Captured by reference, so the popup sees each new value; the variable has to live until the
  // popup has closed, which the cost of 0 brings about within this test.
  double skip = 12;
  ShopConfirmationPopup* popup = Show([&skip](ShopConfirmationPopupProperties& p) {
    p.costAmount = 99;  // the dynamic cost wins
    p.dynamicCost = [&skip] { return std::make_pair(std::string("diamond"), skip); };
  });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Cost(), kDiamonds12);
  skip = 7;
  RunFrames(1);
  EXPECT_EQ(popup->Cost(), "<sprite name=\"SpriteAtlases/Currencies#diamond\"> 7");
  EXPECT_FALSE(popup->closed());
  skip = 0;
  RunFrames(1);
  // The popup counts as closed on the same frame the cost reaches 0, while its layer goes inactive
  // only after settling.
  EXPECT_TRUE(popup->closed());
  EXPECT_EQ(popup->Cost(), "<sprite name=\"SpriteAtlases/Currencies#diamond\"> 7") << "0 is never shown";
  Settle();
  EXPECT_FALSE(layer->IsActive(kId));
  EXPECT_EQ(bought, 0);
  popup->Purchase();
  EXPECT_EQ(bought, 0) << "a closed confirmation buys nothing";
}

}  // namespace
