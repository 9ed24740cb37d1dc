/*
 * Buys two premium offers through their popups' buttons and the store, then checks what the player
 * owns and whether the popup stays open. A table drives it: each row holds a popup handle, its
 * frame, its product and a check on the meta context, so one test walks the same path for both. A
 * press goes from the popup to the store, the product's script content sets the flag, and the
 * event systems pass the news to the popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/island/premium_land/PremiumLandScriptFunctions.h"
#include "game/island/premium_sea/UnlockPremiumSeaVSF.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "save/PurchasedProductsExtensions.h"
#include "screens/ScreensFixture.h"
#include "services/store/IStoreService.h"
#include "ui/registry/UIViews.h"

namespace {

// The keys are the product ids used in the table below. Each content string names a script
// function, which is found under the name SetUp registers it with.
constexpr const char* kPremiumOffers = R"json({
  "dv_iap_premium_land": {
    "ShopProductConfig": {"purchaseAmount": 1, "content": "#UnlockPremiumLand()"},
    "IAPConfig": {"bundleId": "isles.premium_land", "type": "nonconsumable", "price": 9.99}},
  "dv_iap_premium_sea": {
    "ShopProductConfig": {"purchaseAmount": 1, "content": "#UnlockPremiumSea()"},
    "IAPConfig": {"bundleId": "isles.premium_sea", "type": "nonconsumable", "price": 9.99}}
})json";

struct Offer {
  UIPopupShortcut<UIPopupProperties>* popup;
  const char* frame;
  const char* product;
  // Lambdas without captures convert to this plain function pointer, so a table row needs no state
  // of its own.
  bool (*bought)(MetaContext&);
};

const Offer kPremiumOfferPopupsOffers[] = {
    {&UIViews::Popup::PremiumLand, "premium_land_popup", "dv_iap_premium_land",
     [](MetaContext& meta) { return meta.hasPremiumLand(); }},
    {&UIViews::Popup::PremiumSea, "premium_sea_popup", "dv_iap_premium_sea",
     [](MetaContext& meta) { return meta.hasPremiumSea(); }},
};

// The premium land and sea offers, bought with their popups' buttons from
// the game's own store over its catalogue.
class PremiumOfferPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The contexts are a shared instance, so a purchase left by another test would make the first
    // bought check fail.
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    VelkScript::AddFunction<UnlockPremiumLandVSF>("UnlockPremiumLand");
    VelkScript::AddFunction<UnlockPremiumSeaVSF>("UnlockPremiumSea");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kPremiumOffers));
    contexts.meta().SetPurchasedProducts({}, {});
    events = std::make_unique<MetaEventSystems>(contexts);
    Settle();  // the store reads its catalogue
  }
  void TearDown() override {
    // The popups go while the event systems and services still exist; those are then torn down in
    // the reverse order of SetUp.
    for (const Offer& offer : kPremiumOfferPopupsOffers) offer.popup->Hide();
    Settle();
    events.reset();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // With `sheetOpens`, the store's sheet asks and is answered with its Buy.
  void PressBuy(const Offer& offer, bool sheetOpens) {
    UIBase* frame = layer->Find(offer.frame);
    // An ASSERT in a helper leaves only the helper: the test is marked failed, but its body runs
    // on.
    ASSERT_NE(frame, nullptr) << offer.frame;
    engine::GameObject* buy = frame->gameObject()->Find("Box/Buy");
    ASSERT_NE(buy, nullptr) << offer.frame;
    buy->GetComponent<ui::Button>()->Press();
    Settle();
    ASSERT_EQ(layer->IsActive("store_sheet"), sheetOpens) << offer.frame;
    if (sheetOpens) {
      layer->Find("store_sheet")->gameObject()->Find("Box/Buy")->GetComponent<ui::Button>()->Press();
      Settle();
    }
    events->Execute();  // the popups hear of the bought land or sea
    Settle();
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<MetaEventSystems> events;
};

TEST_F(PremiumOfferPopupsTest, TheBuyButtonSellsTheOfferThroughTheStoreAndAFailedPurchaseKeepsThePopupOpen) {
  // Held by reference, so that switching fail between the presses changes the service's own hooks.
  store::Hooks& hooks = AppServices::GetService<IStoreService>()->Hooks();
  for (const Offer& offer : kPremiumOfferPopupsOffers) {
    offer.popup->Show();
    Settle();
    ASSERT_TRUE(layer->IsActive(offer.frame));

    // The failure has to come first: once the offer is bought, its flag is set and its popup
    // closed, and a failed press could no longer be told apart.
    hooks.fail = true;
    PressBuy(offer, /*sheetOpens=*/false);
    EXPECT_FALSE(offer.bought(contexts.meta())) << offer.product;
    EXPECT_TRUE(layer->IsActive(offer.frame)) << "a failed purchase leaves the offer open";

    hooks.fail = false;
    PressBuy(offer, /*sheetOpens=*/true);
    EXPECT_TRUE(offer.bought(contexts.meta())) << offer.product;
    EXPECT_EQ(PurchasedProductsExtensions::GetPurchasedProductCount(contexts.meta(), offer.product), 1);
    EXPECT_FALSE(layer->IsActive(offer.frame)) << "buying the offer closes it";
  }
}

}  // namespace
