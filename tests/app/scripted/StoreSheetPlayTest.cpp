/*
 * Plays one store purchase through from the offer popup: taps the price, then ends the sheet by
 * Cancel, by the escape key, by the game hiding all popups, and at last by Buy. After each ending
 * it compares the handler's reported failures and successes with what the player owns. The fixture
 * clears the screen and subscribes its reports before the test. Those reports are never reset, so
 * the expected failure count climbs 1, 2, 3 and the steps depend on their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/MetaContext.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/Text.h"
#include "save/PurchasedProductsExtensions.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The whole game headless: a price in the window opens the store's sheet over
// the offer, and only its Buy pays.
namespace {

constexpr const char* kProduct = "dv_iap_pirate_offer_gold";

// Keeps what the store handler announces, in order of arrival. Failure reasons are stored as text
// so that a test can check both how many came and why.
struct PurchaseReports {
  std::vector<std::string> failures;
  int successes = 0;
  void Failed(StoreHandlerService*, const StorePurchaseFailure& failure) { failures.push_back(failure.reason); }
  void Succeeded(StoreHandlerService*, const StorePurchaseArgs&) { ++successes; }
};

class StoreSheetPlay : public IslandGameTest {
 protected:
  void PrepareData(const std::filesystem::path& dataDir) override {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // method returns.
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  void SetUp() override {
    IslandGameTest::SetUp();
    // Closing popups may bring up further ones, so this closes again after 30 frames, at most five
    // times. It ends early once nothing is active, and the cap keeps a popup that returns each
    // time from hanging the setup.
    for (int round = 0; round < 5 && Layer().HasActivePopup(); ++round) {
      UIManager::GetModule<UIControlModule>()->HideAllPopups();
      Frames(30);
    }
    handler = GameServices::GetService<StoreHandlerService>();
    ASSERT_NE(handler, nullptr);
    // The handler calls back into this fixture's reports, so TearDown has to unsubscribe with the
    // same object and method pairs before the fixture is destroyed.
    handler->PurchaseFailed.Subscribe(
        Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(&reports, &PurchaseReports::Failed));
    handler->PurchaseSucceeded.Subscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(&reports, &PurchaseReports::Succeeded));
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, and then the handler may still be
    // null.
    if (handler != nullptr) {
      handler->PurchaseFailed.Unsubscribe(
          Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(&reports, &PurchaseReports::Failed));
      handler->PurchaseSucceeded.Unsubscribe(
          Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(&reports, &PurchaseReports::Succeeded));
    }
    IslandGameTest::TearDown();
  }
  UIPopupLayer& Layer() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  MetaContext& Meta() { return Contexts::sharedInstance().meta(); }
  int Bought() { return PurchasedProductsExtensions::GetPurchasedProductCount(Meta(), kProduct); }
  // Reads a label by its path below the sheet, which must be open, as the sheet itself is not
  // checked for null. A path that is not found gives text such as "(missing Box/Name)", so the
  // failed comparison names it.
  std::string SheetText(const char* path) {
    engine::GameObject* text = engine->Find("store_sheet")->Find(path);
    return text != nullptr ? text->GetComponent<ui::Text>()->text() : "(missing " + std::string(path) + ")";
  }
  // The offer's green price button, under its goods.
  void TapPrice() {
    Tap(270, 600);
    Frames(20);
  }
  void PressEscape() {
    std::vector<engine::ScriptedInput> steps;
    std::string error;
    // The key is scripted for the coming frame: at frame 200 it is set for 201, which the three
    // frames run below pass through.
    const int64_t next = engine->time().frameCount + 1;
    // A failed assertion leaves only this helper; the calling test goes on and fails at its next
    // check of the sheet.
    ASSERT_TRUE(
        engine::ParseInputScript(R"([{"frame": )" + std::to_string(next) + R"(, "type": "key", "key": "escape"}])",
                                 engine->application().screenHeight, steps, error))
        << error;
    engine->input().SetScript(std::move(steps));
    Frames(3);
  }

  StoreHandlerService* handler = nullptr;
  PurchaseReports reports;
};

TEST_F(StoreSheetPlay, APriceOpensTheSheetWhoseCancelGrantsNothingAndWhoseBuyGrantsOnce) {
  // An offer the game may have set by itself is dropped first, so the test runs on a known product
  // that ends an hour from now.
  if (Meta().hasPirateOffer()) Meta().RemovePirateOffer();
  Meta().SetPirateOffer(kProduct, ShopExtensions::UtcNow().AddSeconds(3600.0));
  UIViews::Popup::PirateOffer.Show();
  Frames(40);
  ASSERT_TRUE(Layer().IsActive("pirate_offer_popup"));
  // Taken before the first tap, as the base for both the unchanged and the raised balance.
  const double gold = CurrencyExtensions::GetCurrency(Meta(), "gold");

  TapPrice();
  ASSERT_TRUE(Layer().IsActive("store_sheet")) << "a price opens the store's sheet, not the goods";
  EXPECT_EQ(Layer().Stack().back().popup->ID(), "store_sheet");
  EXPECT_EQ(engine->Find("store_sheet")->parent(), Layer().GetPopupPriorityTransform(UIPopupPriority::Top))
      << "above every popup of the game";
  EXPECT_EQ(SheetText("Box/Name"), "Pirate's gold");
  EXPECT_EQ(SheetText("Box/Price"), "$1.99");
  EXPECT_EQ(SheetText("Box/Notice"), "This is a local store: no payment is taken.");
  EXPECT_EQ(SheetText("Box/Buy/Label"), "Buy");
  EXPECT_EQ(SheetText("Box/Cancel/Label"), "Cancel");
  Frames(30);
  const engine::RgbaImage shot = ShotImage("store_sheet_over_pirate_offer.png");
  EXPECT_EQ(shot.height, 960);
  EXPECT_EQ(Bought(), 0) << "nothing is granted while the sheet asks";

  AnswerStoreSheet(/*buy=*/false);
  Frames(30);
  EXPECT_FALSE(Layer().IsActive("store_sheet"));
  // Comparing the whole list checks the reason and also that exactly one failure was reported.
  EXPECT_EQ(reports.failures, std::vector<std::string>{"cancelled"}) << "Cancel reaches the game as a cancel";
  EXPECT_EQ(reports.successes, 0);
  EXPECT_EQ(Bought(), 0);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(Meta(), "gold"), gold);
  EXPECT_TRUE(Meta().hasPirateOffer());
  EXPECT_TRUE(Layer().IsActive("pirate_offer_popup")) << "the offer stays to be bought later";
  EXPECT_FALSE(handler->IsPending());

  TapPrice();  // the back input cancels as Cancel does
  ASSERT_TRUE(Layer().IsActive("store_sheet"));
  PressEscape();
  Frames(30);
  EXPECT_FALSE(Layer().IsActive("store_sheet"));
  EXPECT_EQ(reports.failures.size(), 2u);
  EXPECT_EQ(Bought(), 0);
  EXPECT_TRUE(Layer().IsActive("pirate_offer_popup"));

  TapPrice();  // closed by the game, the sheet cancels: the purchase does not wait forever
  ASSERT_TRUE(Layer().IsActive("store_sheet"));
  // This takes down the offer as well as the sheet, so the offer is shown again before the next
  // tap.
  UIManager::GetModule<UIControlModule>()->HideAllPopups();
  Frames(30);
  EXPECT_EQ(reports.failures.size(), 3u);
  EXPECT_FALSE(handler->IsPending());
  EXPECT_EQ(Bought(), 0);
  UIViews::Popup::PirateOffer.Show();
  Frames(40);
  ASSERT_TRUE(Layer().IsActive("pirate_offer_popup"));

  TapPrice();
  AnswerStoreSheet(/*buy=*/true);
  Frames(120);
  EXPECT_EQ(reports.successes, 1);
  // Still the three earlier cancels: buying adds a success and no failure.
  EXPECT_EQ(reports.failures.size(), 3u);
  EXPECT_EQ(Bought(), 1) << "Buy grants once";
  // The goods are 2500 gold, paid out once: a balance of 100 becomes 2600, and a second grant
  // would make it 5100.
  EXPECT_EQ(CurrencyExtensions::GetCurrency(Meta(), "gold"), gold + 2500);
  EXPECT_FALSE(Meta().hasPirateOffer());
  EXPECT_FALSE(Layer().IsActive("store_sheet"));
}

}  // namespace
