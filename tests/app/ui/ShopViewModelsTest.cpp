/*
 * Checks the view models of the shop: store prices, airdrop packs, the category list, and the
 * cards and buttons that sell for currency, adverts or nothing. A test puts balances and purchase
 * counters on meta entities, prepares a view model and reads its state. Buying for currency or for
 * a video leaves a request component on an entity, and Requests collects these for comparison. No
 * shop systems are created here, so requests pile up within a test and no balance is charged.
 * Changes made after a view model is prepared reach it when the event systems are executed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/CurrencyShopProductViewModel.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopProductData.h"
#include "game/shop/shop/ShopViewModel.h"
#include "game/shop/store/AirdropIAPViewModel.h"
#include "game/shop/store/IAPViewModel.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "services/ads/AdsHandlerService.h"
#include "services/engagement/time/ITimeService.h"
#include "support/AnalyticsEvents.h"
#include "ui/binders/UIListBinder.h"
#include "ui/registry/UIViews.h"

using engine::GameObject;

namespace {

// Products over the shipped store catalogue, where "isles.gem_pack" costs
// "$4.99".
constexpr const char* kShopViewModelsConfig = R"json({
  "gems_double": {"ShopProductConfig": {"purchaseAmount": -1}, "IAPConfig": {"bundleId": "isles.gem_pack", "notDiscountedMul": 2}},
  "gems_same": {"ShopProductConfig": {"purchaseAmount": -1}, "IAPConfig": {"bundleId": "isles.gem_pack", "notDiscountedMul": 1}},
  "gems_unknown": {"ShopProductConfig": {"purchaseAmount": -1}, "IAPConfig": {"bundleId": "isles.nothing"}},
  "airdrop_video": {"ShopProductConfig": {"purchaseAmount": -1}, "CurrencyShopProductConfig": {"cost": ["1: 0+diamond"]},
                    "RewardedShopProductConfig": {"rewardedVideo": 1}, "IAPConfig": {"bundleId": "isles.gem_pack"}},
  "airdrop_pack": {"Info": {"description": "Many gems"}, "ShopProductConfig": {"purchaseAmount": -1},
                   "RewardedShopProductConfig": {}, "IAPConfig": {"bundleId": "isles.gem_pack", "notDiscountedMul": 2}},
  "airdrop_config": {"AirdropConfig": {"airdropRewardMaxChances": [1, 2]}},
  "gold_for_gold": {"ShopProductConfig": {"purchaseAmount": -1}, "CurrencyShopProductConfig": {"cost": ["1: 50+gold"]}},
  "gold_sizes": {"ShopProductConfig": {"purchaseAmount": -1},
                 "CurrencyShopProductConfig": {"cost": ["10: 90+gold", "-1: 1+chest_key", "1: 10+gold"]}},
  "key_chest": {"ShopProductConfig": {"purchaseAmount": -1},
                "CurrencyShopProductConfig": {"cost": ["-1: 1+chest_key", "1: 60+diamond, 1+chest_key"]}},
  "gems": {"ShopProductConfig": {"purchaseAmount": -1}},
  "gift": {"ShopProductConfig": {"purchaseAmount": -1}, "CurrencyShopProductConfig": {"cost": ["1: 0+diamond"]},
           "FreeShopProductConfig": {"amount": 1}},
  "advert": {"ShopProductConfig": {"purchaseAmount": -1}, "CurrencyShopProductConfig": {"cost": ["1: 0+diamond"]},
             "RewardedShopProductConfig": {"rewardedVideo": 3, "rewardedVideoTime": 3600}},
  "dv_shop_category_diamonds": {"ShopCategory": {"bundles": ["gems"]}},
  "dv_shop_category_chests": {"ShopCategory": {"bundles": ["gems"]}},
  "dv_world_main": {"WorldConfig": {"shopCategories": ["dv_shop_category_chests"]}},
  "holed_world": {"WorldConfig": {"shopCategories": ["currency_nowhere", "dv_shop_category_chests"]}},
  "gold": {"CurrencyConfig": {}},
  "normal_key": {"CurrencyConfig": {}},
  "chest_key": {"CurrencyConfig": {}, "Tag": {"tags": "currency,key"}}
})json";

// Unlike a running shop, this fixture makes no live products. A test that needs a free or rewarded
// counter creates an entity with the product's id itself.
class ShopViewModelsTest : public testing_support::ServicesTest {
 protected:
  // Contexts are emptied before the services start, and the configuration is loaded before any
  // view model looks up a product. Balances exist for gold and the two keys but not for diamond,
  // so a diamond price cannot be paid unless a test adds that currency.
  void SetUp() override {
    ServicesTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kShopViewModelsConfig));
    for (const char* id : {"gold", "normal_key", "chest_key"}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(0.0);
    }
    contexts.meta().SetPurchasedProducts({}, {});
    root = GameObject::Create("Root");
    events = std::make_unique<MetaEventSystems>(contexts);
    Dbg::isLoggable = true;  // analytics events show in the log
  }
  // The log switch is static and would stay on for later tests if it were not turned off here. The
  // view models under root are destroyed while the services and entities still exist.
  void TearDown() override {
    Dbg::isLoggable = false;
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
    // An item that is not list element data is skipped altogether, which differs from the "-"
    // given to an element whose data names no category.
    for (const BindingValue& item : shop.Elements())
      if (const auto* element = dynamic_cast<const UIListBinder::ListBindingResourceData*>(item.object())) {
        const auto* category = dynamic_cast<const ShopConfigValue*>(element->data.object());
        ids.push_back(category != nullptr && category->Get() != nullptr ? category->Get()->uniqueId().id : "-");
      }
    return ids;
  }

  // An airdrop pack as the popup prepares it, in the airdrop of `seed`.
  AirdropIAPViewModel* Pack(const char* id, int32_t index, int32_t seed) {
    auto* pack = Make<AirdropIAPViewModel>();
    // The index and seed come before Initialize, because the pack's remaining chances depend on
    // which pack it is and on which airdrop it belongs to.
    pack->SetPackInfo(index, seed);
    pack->Initialize(std::string(id));
    return pack;
  }
  void StartAirdrop(int32_t seed) {
    const DateTime end = GameServices::Time()->UtcNow().AddSeconds(1800);
    // Removing the old timer drops its reward counters with it, so every call begins an airdrop
    // without stored chances. The end lies 1800 s ahead, which is the duration the analytics check
    // expects.
    if (contexts.meta().hasAirdropTimer()) contexts.meta().RemoveAirdropTimer();
    contexts.meta().SetAirdropTimer(AirdropState::OccurenceStarted, AirdropState::OccurenceStarted, std::nullopt, end,
                                    seed, std::nullopt);
  }
  // Returns copies, so a result stays as it was when later purchases add more. Nothing removes the
  // requests between calls: a second call in the same test also returns the earlier ones.
  std::vector<PurchaseCurrencyShopProductComponent> Requests() {
    std::vector<PurchaseCurrencyShopProductComponent> requests;
    for (entities::Entity* entity : contexts.meta().GetGroup(MetaMatcher::PurchaseCurrencyShopProduct()).GetEntities())
      requests.push_back(static_cast<MetaEntity*>(entity)->purchaseCurrencyShopProduct());
    return requests;
  }
  // The sizes of bound options, as a card hands them to its price buttons.
  static std::vector<int32_t> Sizes(const std::vector<engine::Object*>& options) {
    std::vector<int32_t> sizes;
    for (const engine::Object* option : options)
      if (const auto* size = dynamic_cast<const CurrencyShopOption*>(option)) sizes.push_back(size->size);
    return sizes;
  }
  static StorePurchaseArgs Bought(const char* product, const char* storeId) { return {product, storeId}; }
  // Raises the store's event directly, without a purchase having been started. Every listening
  // view model hears it, whatever product it shows, so telling products apart is left to the
  // listener.
  void ReportSuccess(const StorePurchaseArgs& args) {
    StoreHandlerService* handler = GameServices::GetService<StoreHandlerService>();
    handler->PurchaseSucceeded.Raise(handler, args);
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
  // Prepared before any frame has run, this model has to pick up the price by itself: it is not
  // initialized again before the second pair of checks.
  auto* early = Make<IAPViewModel>();
  early->Initialize("gems_double", std::nullopt);
  EXPECT_EQ(early->Price(), "...");
  EXPECT_FALSE(early->IsStoreInitialized());
  // The store starts after the ads service, which waits a frame for its SDK;
  // the catalogue comes a frame after the store's start.
  RunFrames(4);
  EXPECT_TRUE(early->IsStoreInitialized());
  EXPECT_EQ(early->Price(), "$4.99");
  // The crossed-out price is the store price times notDiscountedMul: 4.99 x 2 gives $9.98. A
  // multiplier of 1 would repeat the same price, so neither a crossed-out price nor a discount is
  // shown.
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
  // By now the store has started, so what keeps the model not ready is the missing catalogue entry
  // and not a store that is still starting.
  RunFrames(4);
  auto* model = Make<IAPViewModel>();
  model->Initialize("gems_unknown", std::nullopt);
  EXPECT_TRUE(log.Contains("IAP metadata not found for isles.nothing"));
  EXPECT_FALSE(model->IsStoreInitialized());
  EXPECT_EQ(model->Price(), "...");
}

TEST_F(ShopViewModelsTest, AnAirdropPackCountsItsPurchasesPerAirdropAndSellsOutAtItsMaximum) {
  RunFrames(4);
  // The airdrop must be running before the pack is prepared, because the counter is kept on the
  // airdrop timer. Pack 1 reads the second entry of airdropRewardMaxChances, [1, 2], and so starts
  // with 2 chances.
  StartAirdrop(7);
  AirdropIAPViewModel* pack = Pack("airdrop_pack", 1, 7);
  EXPECT_EQ(pack->Price(), "$4.99");
  EXPECT_EQ(pack->NoDiscountedPrice(), "$9.98");
  EXPECT_TRUE(pack->ShowDescription());
  EXPECT_FALSE(pack->ShowVideoButton());
  EXPECT_EQ(pack->RewardCounter(), 2);
  ASSERT_TRUE(contexts.meta().airdropTimer().rewardCounters);
  EXPECT_EQ(contexts.meta().airdropTimer().rewardCounters->at(1).counter, 2) << "kept for this airdrop";
  auto* other = Make<IAPViewModel>();
  other->Initialize("gems_double", std::nullopt);
  int othersSucceeded = 0;
  other->PurchaseSucceeded.AddListener([&] { ++othersSucceeded; });
  // This product belongs to neither model. The plain store model still passes the success on to
  // its listeners, while the airdrop pack compares products and keeps its 2 chances.
  ReportSuccess(Bought("gems_huge", "isles.gem_pack_huge"));
  EXPECT_EQ(pack->RewardCounter(), 2) << "another product's success";
  EXPECT_EQ(othersSucceeded, 1);
  // Each success takes one chance, 2 to 1 to 0, and sends one analytics event. The foreign success
  // above sent none, hence exactly two events, the last with 0 chances.
  ReportSuccess(Bought("airdrop_pack", "isles.gem_pack"));
  ReportSuccess(Bought("airdrop_pack", "isles.gem_pack"));
  EXPECT_EQ(pack->RewardCounter(), 0);
  EXPECT_TRUE(pack->SoldOut());
  EXPECT_EQ(contexts.meta().airdropTimer().rewardCounters->at(1).counter, 0);
  const std::vector<Json> sent = testing_support::AnalyticsEvents(log, "airdrop");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["step"], "success_iap");
  EXPECT_EQ(sent[1]["sku"], "isles.gem_pack");
  EXPECT_EQ(sent[1]["chances"], 0);
  EXPECT_NEAR(sent[1]["duration"].get<double>(), 1800, 1);
  pack->Purchase();
  EXPECT_FALSE(GameServices::GetService<StoreHandlerService>()->IsPending()) << "a sold-out pack is not bought";

  // The same airdrop reads its counter back; a new one starts full again.
  pack->Destroy();
  EXPECT_TRUE(Pack("airdrop_pack", 1, 7)->SoldOut());
  StartAirdrop(8);
  EXPECT_EQ(Pack("airdrop_pack", 1, 8)->RewardCounter(), 2);
  // A pack the configuration gives no chances is sold out.
  AirdropIAPViewModel* extra = Pack("airdrop_pack", 5, 8);
  EXPECT_TRUE(extra->SoldOut());
  EXPECT_TRUE(log.Contains("No airdropRewardMaxChances for pack 5 of airdrop_pack"));
}

TEST_F(ShopViewModelsTest, TheFirstAirdropPackIsTakenForAVideoThroughTheShopsPurchasePath) {
  StartAirdrop(3);
  // The counter on this entity is the one rewarded video the product still has. It is separate
  // from the pack's own chance, which comes from entry 0 of airdropRewardMaxChances and is also 1.
  MetaEntity* live = contexts.meta().CreateEntity();
  live->AddUniqueId("airdrop_video");
  live->AddRewardedCounter(1);
  AirdropIAPViewModel* pack = Pack("airdrop_video", 0, 3);
  EXPECT_TRUE(pack->ShowVideoButton());
  EXPECT_FALSE(pack->ShowDescription());
  EXPECT_EQ(pack->RewardCounter(), 1);
  int watched = 0;
  pack->AfterVideoWatched.AddListener([&] { ++watched; });
  // No frame runs between this call and the checks, so the video's end, the lost chance and the
  // purchase request all have to arrive within the call.
  pack->PurchaseWithRewardedVideo();
  EXPECT_EQ(watched, 1);
  EXPECT_TRUE(pack->SoldOut());
  const std::vector<PurchaseCurrencyShopProductComponent> requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].productId, "airdrop_video");
  EXPECT_EQ(requests[0].amount, 1);
  EXPECT_EQ(requests[0].index, 0);
  EXPECT_TRUE(requests[0].rewarded);
  // The first request is still unhandled and the entity's counter still reads 1, so it is the
  // pack's used-up chance that must stop this second video.
  pack->PurchaseWithRewardedVideo();
  EXPECT_EQ(watched, 1) << "no chance left";
  const std::vector<Json> sent = testing_support::AnalyticsEvents(log, "airdrop");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["step"], "success_rv");
  EXPECT_EQ(sent[1]["chances"], 0);
}

TEST_F(ShopViewModelsTest, TheShopListsTheAdvertRemovalFirstAndOffAWorldOnlyTheDiamonds) {
  contexts.meta().SetPlayerLevel(1);
  // The advert removal entry is expected only where interstitials can be shown, so that state is
  // set up and asserted first. The test of the holed world leaves this out and gets no "-" entry.
  GameServices::AdsHandler()->SetAdsStatus();
  ASSERT_TRUE(GameServices::AdsHandler()->CanShowInterstitial());
  EXPECT_EQ(ShopViewModel::CurrentCategories(), std::vector<std::string>{"dv_shop_category_diamonds"});
  auto* shop = Make<ShopViewModel>();
  shop->Initialize(BindingValue());
  // The advert removal first, without data, then the diamonds.
  EXPECT_EQ(Elements(*shop), (std::vector<std::string>{"-", "dv_shop_category_diamonds"}));
}

TEST_F(ShopViewModelsTest, ACategoryThatNamesNothingIsLeftOutWithOneWarningHoweverOftenTheShopOpens) {
  contexts.meta().SetPlayerLevel(1);
  contexts.game().SetWorld("holed_world");
  // Each round uses a new view model and destroys it, so the single warning expected after both
  // rounds cannot rely on anything remembered in the view model.
  for (int open = 0; open < 2; ++open) {
    auto* shop = Make<ShopViewModel>();
    shop->Initialize(BindingValue());
    EXPECT_EQ(Elements(*shop), std::vector<std::string>{"dv_shop_category_chests"}) << open;
    engine().DestroyImmediate(shop->gameObject());
  }
  EXPECT_EQ(log.Count("The shop category \"currency_nowhere\" names nothing"), 1u);
}

TEST_F(ShopViewModelsTest, AKeyOnAWorldWithTheChestsLightsTheShopMark) {
  contexts.game().SetWorld("dv_world_main");
  auto* shop = Make<ShopViewModel>();
  // Set before Initialize, so the mark is checked without the category list being built. It must
  // work from the world's categories alone.
  shop->populateElements = false;
  shop->Initialize(BindingValue());
  EXPECT_FALSE(shop->HasNotification());
  CurrencyExtensions::AddCurrency(contexts.meta(), "normal_key", 2);
  events->Execute();
  EXPECT_TRUE(shop->HasNotification());
}

TEST_F(ShopViewModelsTest, APriceButtonFollowsWhetherThePlayerCanAffordIt) {
  // One short of the price of 50, so the single gold added later lands exactly on the boundary,
  // where an equal balance must count as enough. The button learns of it when the event systems
  // run.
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
  // Both products cost 0 diamonds in the configuration. What the card shows instead of that price
  // depends on the counters placed on these entities, found by the product's id.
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
  // The configuration allows 3 videos and the counter holds the 2 that are left, so 3 - 2 = 1 has
  // been watched.
  EXPECT_EQ(card->WatchedRewardedAmount(), 1);
  // Using up the videos hides the advert button but must not bring the price back, or the card
  // would offer the product for 0 diamonds.
  advert->ReplaceRewardedCounter(0);
  events->Execute();
  EXPECT_FALSE(card->NoFreeButHasRewarded()) << "all videos watched";
  EXPECT_FALSE(card->ShowsPrice()) << "still no zero price";
  // The event systems need not run for this change, since the next card is made afterwards and
  // reads the counter when it is prepared. A configured gift with none left is Recharging, not
  // NotFree.
  gift->ReplaceFreePurchaseCounter(0);
  card->Destroy();
  auto* giftCard = Make<CurrencyShopProductViewModel>();
  giftCard->Initialize("gift", std::nullopt);
  EXPECT_EQ(giftCard->FreeState(), static_cast<int32_t>(Recharging));
  EXPECT_FALSE(giftCard->ShowsPrice());
  giftCard->Destroy();
}

TEST_F(ShopViewModelsTest, ACardListsEverySizeAndEachBoundButtonBuysItsOwn) {
  CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 100);
  auto* card = Make<CurrencyShopProductViewModel>();
  // With 100 gold the size of 10 for 90 is within reach and becomes the current option. The line
  // for -1 is the buy-with-all price and is kept out of the sizes.
  card->Initialize(BindingValue(std::string("gold_sizes")));
  // In the cost table's order; the buy-with-all price is no size.
  EXPECT_EQ(Sizes(card->CurrencyOptions()), (std::vector<int32_t>{10, 1}));
  ASSERT_NE(card->CurrentOption(), nullptr);
  EXPECT_EQ(card->CurrentOption()->size, 10) << "enough gold for ten";
  std::vector<CurrencyShopProductElementViewModel*> buttons;
  for (engine::Object* option : card->CurrencyOptions()) {
    buttons.push_back(Make<CurrencyShopProductElementViewModel>());
    buttons.back()->Initialize(BindingValue(option));
  }
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->OpenAmount(), 10);
  EXPECT_EQ(buttons[0]->CurrentCost(), "90");
  EXPECT_EQ(buttons[1]->OpenAmount(), 1);
  EXPECT_EQ(buttons[1]->CurrentCost(), "10");
  // A gold price is requested at once, even with true passed, whereas a diamond price opens the
  // confirmation popup first. The 100 gold is not charged in between, so the second button can
  // still afford its 10.
  buttons[0]->Purchase(true);
  buttons[1]->Purchase(true);
  const std::vector<PurchaseCurrencyShopProductComponent> requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].amount, 10);
  EXPECT_EQ(requests[1].amount, 1);
  // A button handed back to its list's pool buys nothing until it is bound again.
  buttons[0]->Destroy();
  buttons[0]->Purchase(true);
  buttons[0]->Initialize(BindingValue(std::string("not an option")));
  buttons[0]->Purchase(true);
  EXPECT_EQ(Requests().size(), 2u);
  card->Destroy();
}

TEST_F(ShopViewModelsTest, ACardHandsItsSeedToEveryRequest) {
  CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 1000);
  // The pair as a list, and the seeded value an offer popup hands its content.
  SeededShopProductValue seeded("gold_sizes", 7);
  for (const BindingValue& data :
       {BindingValue(BindingValue::List{std::string("gold_sizes"), int32_t{7}}), BindingValue(&seeded)}) {
    auto* card = Make<CurrencyShopProductViewModel>();
    card->Initialize(data);
    ASSERT_EQ(card->CurrencyOptions().size(), 2u);
    auto* button = Make<CurrencyShopProductElementViewModel>();
    button->Initialize(BindingValue(card->CurrencyOptions()[0]));
    button->Purchase(false);
    // Requests of the previous round are still there, so the last one is read instead of expecting
    // exactly one.
    const std::vector<PurchaseCurrencyShopProductComponent> requests = Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().seed, std::optional<int32_t>(7));
    card->Destroy();
  }
}

TEST_F(ShopViewModelsTest, ProductsOpenedWithKeysHaveABuyWithAllButtonThatSpendsUpToTheLimit) {
  auto* plain = Make<CurrencyShopProductViewModel>();
  plain->Initialize("gold_for_gold", std::nullopt);
  EXPECT_FALSE(plain->HasPurchaseAll());
  EXPECT_EQ(plain->PurchaseAllOption(), nullptr);
  auto* chest = Make<CurrencyShopProductViewModel>();
  // The table has a price of one key for -1, which gives the buy-with-all button, and a size of 1
  // that takes either 60 diamonds or one key.
  chest->Initialize("key_chest", std::nullopt);
  ASSERT_TRUE(chest->HasPurchaseAll());
  auto* all = Make<CurrencyShopProductElementViewModel>();
  all->Initialize(BindingValue(chest->PurchaseAllOption()));
  EXPECT_EQ(all->CurrentCost(), "1");
  EXPECT_FALSE(all->CanAfford());
  all->PurchaseAll();
  EXPECT_TRUE(Requests().empty()) << "no key, no purchase";
  struct Case {
    double keys;
    int32_t limit;
  };
  double held = 0;
  // Half a key already allows one purchase, 3 keys allow three, and 250 are cut to the limit of
  // 100. AddCurrency adds to the balance, so each round adds only the difference: 0.5, then 2.5,
  // then 247.
  for (const Case& c : {Case{0.5, 1}, Case{3, 3}, Case{250, 100}}) {
    CurrencyExtensions::AddCurrency(contexts.meta(), "chest_key", c.keys - held);
    held = c.keys;
    events->Execute();
    EXPECT_EQ(all->PurchaseAllLimit(), c.limit) << c.keys;
  }
  EXPECT_TRUE(all->CanAfford());
  all->PurchaseAll();
  // The size-1 button shows the key, the second of its options; buying all
  // with it takes the buy-with-all price's own option.
  auto* one = Make<CurrencyShopProductElementViewModel>();
  one->Initialize(BindingValue(chest->CurrencyOptions()[0]));
  // Index 0 of this size is 60 diamonds, which the player does not have, so the button settles on
  // index 1, the key.
  EXPECT_EQ(one->Index(), 1);
  one->PurchaseAll();
  const std::vector<PurchaseCurrencyShopProductComponent> requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const PurchaseCurrencyShopProductComponent& request : requests) {
    // An amount of -1 stands for buying with all. Its table line holds a single option, so the
    // index must be 0; passing on the button's own index 1 would point past it.
    EXPECT_EQ(request.amount, -1);
    EXPECT_EQ(request.index, 0);
  }
  chest->Destroy();
  plain->Destroy();
}

TEST_F(ShopViewModelsTest, AFreePurchaseLeftIsRequestedWithoutThePriceOrTheCallback) {
  // Despite the variable's name this is the live entity of gold_for_gold, a product with a real
  // price of 50. The balance is 0, so the request can only come from the free purchase left on the
  // counter.
  MetaEntity* gift = contexts.meta().CreateEntity();
  gift->AddUniqueId("gold_for_gold");
  gift->AddFreePurchaseCounter(1);
  auto* button = Make<CurrencyShopProductElementViewModel>();
  button->Initialize("gold_for_gold", 1, std::nullopt);
  ASSERT_FALSE(button->CanAfford());
  int confirmed = 0;
  button->AfterPurchaseConfirmed.AddListener([&] { ++confirmed; });
  button->Purchase(true);
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(ShopViewModelsTest, TheConfirmationOfSeveralUnitsShowsTheCurrencyOfThemAll) {
  // Registered before the new products are loaded, since their content names AddCurrency and the
  // popup's rewards are read from that content.
  ScriptFunctionTable::RegisterAll();
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
    "gold_packs": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#AddCurrency(\"currency\":\"gold\",\"amount\":500)"},
                   "CurrencyShopProductConfig": {"cost": ["1: 20+diamond", "5: 90+diamond"]}}
  })json"));
  // The fixture creates no diamond balance. 200 covers either price, 20 or 90, so both buttons get
  // as far as asking.
  MetaEntity* diamonds = contexts.meta().CreateEntity();
  diamonds->AddUniqueId("diamond");
  diamonds->AddCurrency(200.0);
  auto* card = Make<CurrencyShopProductViewModel>();
  card->Initialize("gold_packs", std::nullopt);
  ASSERT_EQ(card->CurrencyOptions().size(), 2u);
  std::vector<double> shown;
  for (engine::Object* option : card->CurrencyOptions()) {
    auto* button = Make<CurrencyShopProductElementViewModel>();
    button->Initialize(BindingValue(option));
    // Forgets the popup of the previous round; otherwise the second round would find two shown and
    // front() would still be the first one.
    UIViews::Popup::ShopConfirmation.ClearShown();
    button->Purchase(true);
    ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u) << "a diamond price asks first";
    const ShopConfirmationPopupProperties& asked = UIViews::Popup::ShopConfirmation.Shown().front();
    ASSERT_EQ(asked.rewards.size(), 1u);
    shown.push_back(asked.rewards[0].second->amount);
  }
  // Each purchase grants 500 gold, so the size of 1 shows 500 and the size of 5 shows 5 x 500 =
  // 2500.
  EXPECT_EQ(shown, (std::vector<double>{500, 2500}));
  EXPECT_TRUE(Requests().empty()) << "nothing bought before the player agrees";
  card->Destroy();
}

}  // namespace
