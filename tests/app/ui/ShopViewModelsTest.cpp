#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/shop/shop/CurrencyShopProductViewModel.h"
#include "game/shop/shop/ShopViewModel.h"
#include "game/shop/store/IAPViewModel.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "platform/engine/GameObject.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/binders/UIListBinder.h"

using engine::GameObject;

namespace {

// Products over the shipped store catalogue, where "isles.gem_pack" costs
// "$4.99".
constexpr const char* kConfig = R"json({
  "gems_double": {"ShopProductConfig": {"purchaseAmount": -1}, "IAPConfig": {"bundleId": "isles.gem_pack", "notDiscountedMul": 2}},
  "gems_same": {"ShopProductConfig": {"purchaseAmount": -1}, "IAPConfig": {"bundleId": "isles.gem_pack", "notDiscountedMul": 1}},
  "gems_unknown": {"ShopProductConfig": {"purchaseAmount": -1}, "IAPConfig": {"bundleId": "isles.nothing"}},
  "gold_for_gold": {"ShopProductConfig": {"purchaseAmount": -1}, "CurrencyShopProductConfig": {"cost": ["1: 50+gold"]}},
  "gems": {"ShopProductConfig": {"purchaseAmount": -1}},
  "gift": {"ShopProductConfig": {"purchaseAmount": -1}, "CurrencyShopProductConfig": {"cost": ["1: 0+diamond"]},
           "FreeShopProductConfig": {"amount": 1}},
  "advert": {"ShopProductConfig": {"purchaseAmount": -1}, "CurrencyShopProductConfig": {"cost": ["1: 0+diamond"]},
             "RewardedShopProductConfig": {"rewardedVideo": 3, "rewardedVideoTime": 3600}},
  "dv_shop_category_diamonds": {"ShopCategory": {"bundles": ["gems"]}},
  "dv_shop_category_chests": {"ShopCategory": {"bundles": ["gems"]}},
  "dv_world_main": {"WorldConfig": {"shopCategories": ["dv_shop_category_chests"]}},
  "gold": {"CurrencyConfig": {}},
  "normal_key": {"CurrencyConfig": {}}
})json";

class ShopViewModelsTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    for (const char* id : {"gold", "normal_key"}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(0.0);
    }
    contexts.meta().SetPurchasedProducts({}, {});
    root = GameObject::Create("Root");
    events = std::make_unique<MetaEventSystems>(contexts);
  }
  void TearDown() override {
    engine().DestroyImmediate(root);
    events.reset();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }
  template <class T>
  T* Make() {
    return GameObject::Create("Model", root)->AddComponent<T>();
  }
  // Each element's data: the category id, or "-" for one without data.
  static std::vector<std::string> Elements(const ShopViewModel& shop) {
    std::vector<std::string> ids;
    for (const BindingValue& item : shop.Elements())
      if (const auto* element = dynamic_cast<const UIListBinder::ListBindingResourceData*>(item.object())) {
        const std::string* id = element->data.get<std::string>();
        ids.push_back(id != nullptr ? *id : "-");
      }
    return ids;
  }

  Contexts& contexts = Contexts::sharedInstance();
  GameObject* root = nullptr;
  std::unique_ptr<MetaEventSystems> events;
};

TEST_F(ShopViewModelsTest, AStorePriceShowsOnceTheStoreHasStartedWithItsCrossedOutPrice) {
  struct Case {
    const char* product;
    const char* before;
    bool discount;
  };
  auto* early = Make<IAPViewModel>();
  early->Initialize("gems_double", std::nullopt);
  EXPECT_EQ(early->Price(), "...");
  EXPECT_FALSE(early->IsStoreInitialized());
  RunFrames(2);  // the catalogue comes a frame after the start
  EXPECT_TRUE(early->IsStoreInitialized());
  EXPECT_EQ(early->Price(), "$4.99");
  for (const Case& c : {Case{"gems_double", "$9.98", true}, Case{"gems_same", "", false}}) {
    SCOPED_TRACE(c.product);
    auto* model = Make<IAPViewModel>();
    model->Initialize(c.product, std::nullopt);
    EXPECT_TRUE(model->IsStoreInitialized());
    EXPECT_EQ(model->Price(), "$4.99");
    EXPECT_EQ(model->NoDiscountedPrice(), c.before);
    EXPECT_EQ(model->HasDiscount(), c.discount);
  }
}

TEST_F(ShopViewModelsTest, AProductTheStoreDoesNotKnowIsReportedAndStaysNotReady) {
  RunFrames(2);
  auto* model = Make<IAPViewModel>();
  model->Initialize("gems_unknown", std::nullopt);
  EXPECT_TRUE(log.Contains("IAP metadata not found for isles.nothing"));
  EXPECT_FALSE(model->IsStoreInitialized());
  EXPECT_EQ(model->Price(), "...");
}

TEST_F(ShopViewModelsTest, TheShopListsTheAdvertRemovalFirstAndOffAWorldOnlyTheDiamonds) {
  contexts.meta().SetPlayerLevel(1);
  GameServices::AdsHandler()->SetAdsStatus();
  ASSERT_TRUE(GameServices::AdsHandler()->CanShowInterstitial());
  EXPECT_EQ(ShopViewModel::CurrentCategories(), std::vector<std::string>{"dv_shop_category_diamonds"});
  auto* shop = Make<ShopViewModel>();
  shop->Initialize(BindingValue());
  // The advert removal first, without data, then the diamonds.
  EXPECT_EQ(Elements(*shop), (std::vector<std::string>{"-", "dv_shop_category_diamonds"}));
}

TEST_F(ShopViewModelsTest, AKeyOnAWorldWithTheChestsLightsTheShopMark) {
  contexts.game().SetWorld("dv_world_main");
  auto* shop = Make<ShopViewModel>();
  shop->populateElements = false;
  shop->Initialize(BindingValue());
  EXPECT_FALSE(shop->HasNotification());
  CurrencyExtensions::AddCurrency(contexts.meta(), "normal_key", 2);
  events->Execute();
  EXPECT_TRUE(shop->HasNotification());
}

TEST_F(ShopViewModelsTest, APriceButtonFollowsWhetherThePlayerCanAffordIt) {
  CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 49);
  auto* button = Make<CurrencyShopProductElementViewModel>();
  button->Initialize("gold_for_gold", 1, std::nullopt);
  EXPECT_EQ(button->CurrentCost(), "50");
  EXPECT_FALSE(button->CanAfford());
  CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 1);
  events->Execute();
  EXPECT_TRUE(button->CanAfford());
}

TEST_F(ShopViewModelsTest, FreeGiftsAndAdvertProductsShowTheirOwnButtonsInsteadOfAZeroPrice) {
  MetaEntity* gift = contexts.meta().CreateEntity();
  gift->AddUniqueId("gift");
  gift->AddFreePurchaseCounter(1);
  MetaEntity* advert = contexts.meta().CreateEntity();
  advert->AddUniqueId("advert");
  advert->AddRewardedCounter(2);
  struct Case {
    std::string product;
    CurrencyShopProductViewModel::FreeStatus free;
    bool rewarded;
    bool price;
  };
  using enum CurrencyShopProductViewModel::FreeStatus;
  for (const Case& c : std::vector<Case>{
           {"gift", Free, false, false}, {"advert", NotFree, true, false}, {"gold_for_gold", NotFree, false, true}}) {
    auto* card = Make<CurrencyShopProductViewModel>();
    card->Initialize(c.product, std::nullopt);
    EXPECT_EQ(card->FreeState(), static_cast<int32_t>(c.free)) << c.product;
    EXPECT_EQ(card->NoFreeButHasRewarded(), c.rewarded) << c.product;
    EXPECT_EQ(card->ShowsPrice(), c.price) << c.product;
    card->Destroy();
  }
  auto* card = Make<CurrencyShopProductViewModel>();
  card->Initialize("advert", std::nullopt);
  EXPECT_EQ(card->WatchedRewardedAmount(), 1);
  advert->ReplaceRewardedCounter(0);
  events->Execute();
  EXPECT_FALSE(card->NoFreeButHasRewarded()) << "all videos watched";
  EXPECT_FALSE(card->ShowsPrice()) << "still no zero price";
  gift->ReplaceFreePurchaseCounter(0);
  card->Destroy();
  auto* giftCard = Make<CurrencyShopProductViewModel>();
  giftCard->Initialize("gift", std::nullopt);
  EXPECT_EQ(giftCard->FreeState(), static_cast<int32_t>(Recharging));
  EXPECT_FALSE(giftCard->ShowsPrice());
  giftCard->Destroy();
}

}  // namespace
