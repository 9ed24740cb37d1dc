/*
 * Runs the shop's systems on fresh contexts to test two daily products: wares rolled from the
 * items a player owns, and tagged offers with a count each. Tests put items, products or saved
 * offers into the meta context first, then call Start(), whose initialization rolls or keeps them.
 * After that, Frame() advances the systems, delivers events to the views and cleans up. Purchases
 * and refreshes are requested by flags on entities, so their effect is checked after a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "game/shop/daily_shop/DailyIAPOffers.h"
#include "game/shop/daily_shop/DailyIAPOffersViewModel.h"
#include "game/shop/daily_shop/DailyShopExtensions.h"
#include "game/shop/daily_shop/DailyShopViewModel.h"
#include "game/shop/shop/ShopSystems.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/daily_shop/daily_shop.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"
#include "ui/binders/UIListBinder.h"

namespace {

// Rare is the one rarity listed, at 30 gold, so rolled wares are Rare and any other rarity has no
// price. "crown" is the one item without the basic tag, and exactly four products carry the offer
// tag.
constexpr const char* kDailyShopConfig = R"json({
  "daily_shop": {"DailyShopConfig": {"rarities": {"Rare": {"weight": 1, "cost": 30, "costCurrency": "gold"}}}},
  "dv_shop_daily": {"ShopProductConfig": {"purchaseAmount": -1},
                    "TimedShopProductConfig": {"refreshCron": "0 0 * * *"}},
  "dv_daily_iap_offers": {"ShopProductConfig": {"purchaseAmount": -1},
                          "TimedShopProductConfig": {"refreshCron": "0 0 * * *"}},
  "offer_a": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "daily_iap_offer"}},
  "offer_b": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "daily_iap_offer"}},
  "offer_c": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "daily_iap_offer"}},
  "offer_d": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "daily_iap_offer"}},
  "gold": {"CurrencyConfig": {}},
  "energy": {"CurrencyConfig": {}},
  "diamond": {"CurrencyConfig": {}},
  "sword": {"Tag": {"tags": "basic_item"}}, "axe": {"Tag": {"tags": "basic_item"}},
  "bow": {"Tag": {"tags": "basic_item"}}, "club": {"Tag": {"tags": "basic_item"}},
  "spear": {"Tag": {"tags": "basic_item"}}, "mace": {"Tag": {"tags": "basic_item"}},
  "staff": {"Tag": {"tags": "basic_item"}}, "whip": {"Tag": {"tags": "basic_item"}},
  "crown": {"Tag": {"tags": "s_tier_item"}}
})json";

// The shop's systems on fresh contexts with the daily shop's products.
class DailyShopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kDailyShopConfig));
    // A currency is an entity found by its unique id, so all three exist with a balance of 0
    // before a test sets or reads one.
    for (const char* currency : {"gold", "energy", "diamond"}) {
      MetaEntity* entity = contexts.meta().CreateEntity();
      entity->AddUniqueId(currency);
      entity->AddCurrency(0.0);
    }
    contexts.meta().SetPurchasedProducts({}, {});
  }
  void TearDown() override {
    // The systems may be missing here: a test that has not called Start() yet can still be torn
    // down, as the first test does in its loop.
    if (systems) systems->TearDown();
    systems.reset();
    events.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }
  void Own(const std::string& id) {
    MetaEntity* item = contexts.meta().CreateEntity();
    item->AddConfigId(id);
    item->AddItem(1, 1, ItemRarity::Common);
  }
  // Puts a shop product in place by hand. Called before Start(), it stands for a product that was
  // already there.
  MetaEntity* Live(const std::string& id) {
    MetaEntity* product = contexts.meta().CreateEntity();
    product->AddUniqueId(id);
    product->isShopProduct(true);
    return product;
  }
  void Start() {
    systems = std::make_unique<ShopSystems>(contexts);
    events = std::make_unique<MetaEventSystems>(contexts);
    // Initialize works on what the contexts hold at this moment, so items, products and saved
    // offers have to be in place before Start().
    systems->Initialize();
  }
  void Frame() {
    RunFrames(1);
    // The order matters: the systems make their changes, the events report them to the views, and
    // cleanup comes last.
    systems->Execute();
    events->Execute();
    systems->Cleanup();
  }
  // A multiset, so that a ware rolled twice stays visible as a duplicate instead of being merged
  // away.
  std::multiset<std::string> Wares() {
    std::multiset<std::string> ids;
    for (MetaEntity* ware : contexts.meta().GetGroup(MetaMatcher::DailyShopProduct()).GetEntities<MetaEntity>())
      ids.insert(ware->dailyShopProduct().id);
    return ids;
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<ShopSystems> systems;
  std::unique_ptr<MetaEventSystems> events;
};

// Owning an item twice must not offer it twice, items without the basic tag are left out, and five
// is the ceiling.
TEST_F(DailyShopTest, WaresAreDifferentOwnedBasicItemsAtMostFive) {
  struct Case {
    std::vector<std::string> owned;
    size_t wares;
  };
  // The first case owns six items but just three different basic ones: sword, axe and bow. The
  // second has eight to choose from and is cut to five. The third owns nothing but the crown and
  // gets no wares.
  const Case cases[] = {
      {{"sword", "sword", "axe", "bow", "bow", "crown"}, 3},
      {{"sword", "axe", "bow", "club", "spear", "mace", "staff", "whip"}, 5},
      {{"crown"}, 0},
  };
  for (const Case& c : cases) {
    // GoogleTest has already run SetUp once, so each case first tears down and then sets up anew.
    // The last case is left standing for the regular TearDown.
    TearDown();
    SetUp();
    for (const std::string& id : c.owned) Own(id);
    Live("dv_shop_daily");
    Start();
    const std::multiset<std::string> wares = Wares();
    EXPECT_EQ(wares.size(), c.wares);
    EXPECT_EQ(std::set<std::string>(wares.begin(), wares.end()).size(), wares.size()) << "a ware twice";
    for (const std::string& id : wares) EXPECT_NE(id, "crown");
    for (MetaEntity* ware : contexts.meta().GetGroup(MetaMatcher::DailyShopProduct()).GetEntities<MetaEntity>())
      EXPECT_EQ(ware->dailyShopProduct().rarity, ItemRarity::Rare) << "the one rarity with weight";
  }
}

TEST_F(DailyShopTest, ARefreshRollsNewWaresAndARarityWithoutPriceCostsOneDiamond) {
  for (const char* id : {"sword", "axe"}) Own(id);
  MetaEntity* container = Live("dv_shop_daily");
  Start();
  ASSERT_EQ(Wares().size(), 2u);
  MetaEntity* old = *contexts.meta().GetGroup(MetaMatcher::DailyShopProduct()).GetEntities<MetaEntity>().begin();
  // With two items owned there are two wares before and after the refresh, so the count proves
  // nothing. The handle can be asked whether its entity still exists, which the raw pointer cannot
  // once the entity is gone.
  const entities::EntityHandle<MetaEntity> oldHandle(old);
  container->isShopProductRefreshCompleted(true);
  Frame();
  EXPECT_FALSE(oldHandle) << "the old wares go";
  EXPECT_EQ(Wares().size(), 2u);
  // The flag has to be gone after the frame, or the next frame would take it for another refresh.
  EXPECT_FALSE(container->isShopProductRefreshCompleted());

  MetaEntity* ware = contexts.meta().CreateEntity();
  // Epic is missing from the configured rarities, so the price falls back to 1 diamond and the gap
  // is logged.
  ware->AddDailyShopProduct("sword", ItemRarity::Epic, 1);
  const auto [currency, price] = DailyShopExtensions::GetProductCost(*ware);
  EXPECT_EQ(currency, "diamond");
  EXPECT_EQ(price, 1);
  EXPECT_TRUE(log.Contains("sword Epic doesnt have cost definition."));
}

// A ware can be bought once. The first request takes 30 gold and grants 25 energy, so 100 becomes
// 70. The second changes neither balance, and its flag stays on the ware.
TEST_F(DailyShopTest, TwoRequestsOnOneWareGrantOnceAndTheSecondStaysPending) {
  Start();
  MetaEntity* ware = contexts.meta().CreateEntity();
  ware->AddDailyShopProduct("energy", ItemRarity::Rare, 25);
  CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 100);
  DailyShopProductViewModel view;
  view.Initialize(ware);
  EXPECT_FALSE(view.IsPurchased());
  view.Purchase();
  Frame();
  EXPECT_TRUE(view.IsPurchased()) << "the view hears of the purchase";
  EXPECT_FALSE(ware->isPurchaseDailyShopProduct());
  view.Purchase();
  Frame();
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 70);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "energy"), 25);
  EXPECT_TRUE(ware->isPurchaseDailyShopProduct()) << "the second request waits";

  // 20 gold is less than the 30 a Rare ware costs. Unlike the request on a ware already bought,
  // this one is removed, so the player can ask again later.
  CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 20);
  MetaEntity* dear = contexts.meta().CreateEntity();
  dear->AddDailyShopProduct("energy", ItemRarity::Rare, 5);
  dear->isPurchaseDailyShopProduct(true);
  Frame();
  EXPECT_FALSE(dear->isPurchaseDailyShopProduct()) << "unaffordable: the request is only cleared";
  EXPECT_FALSE(dear->isDailyShopProductPurchased());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 20);
}

TEST_F(DailyShopTest, TheViewListsTheWaresAsTheyChange) {
  Own("sword");
  Live("dv_shop_daily");
  Start();
  DailyShopViewModel view;
  view.Initialize(BindingValue());
  EXPECT_EQ(view.Products().size(), 1u);
  EXPECT_EQ(view.Rewarded(), nullptr);
  // Added behind the view's back after it was initialized. The view must pick up both this new
  // ware and the later removal of one, each after a frame.
  contexts.meta().CreateEntity()->AddDailyShopProduct("axe", ItemRarity::Rare, 1);
  Frame();
  EXPECT_EQ(view.Products().size(), 2u);
  view.Products().front()->Destroy();
  Frame();
  EXPECT_EQ(view.Products().size(), 1u);
  view.Destroy();
}

TEST_F(DailyShopTest, FourTaggedOffersAreAllDrawnAndCountedDownOnlyByRealPurchases) {
  Live("dv_daily_iap_offers");
  Start();
  ASSERT_TRUE(contexts.meta().hasDailyIAPOffers());
  // Used just for these first checks. After each change the offers are fetched from the context
  // again, because a reference into the component should not be kept across its replacement.
  const auto& offers = contexts.meta().dailyIAPOffers().offers;
  EXPECT_EQ(offers.size(), 4u);
  for (const char* id : {"offer_a", "offer_b", "offer_c", "offer_d"}) EXPECT_EQ(offers.at(id), 1) << id;

  DailyIAPOfferPurchasedVSF purchased;
  FunctionData preview;
  preview.item = "offer_b";
  // The sandbox flag marks a call that must have no effect, so the count stays at 1.
  preview.isSandbox = true;
  purchased.Execute(&preview);
  EXPECT_EQ(contexts.meta().dailyIAPOffers().offers.at("offer_b"), 1) << "a preview changes nothing";
  FunctionData bought;
  bought.item = "offer_b";
  // Two purchases take the count from 1 through 0 to -1: it is not stopped at 0, so code that
  // tests for a sold-out offer has to allow for negative counts.
  purchased.Execute(&bought);
  purchased.Execute(&bought);
  EXPECT_EQ(contexts.meta().dailyIAPOffers().offers.at("offer_b"), -1);
  // Neither missing data nor an item outside the offers may add an entry or fail, so the map keeps
  // its four offers.
  purchased.Execute(nullptr);
  FunctionData other;
  other.item = "gold";
  purchased.Execute(&other);
  EXPECT_EQ(contexts.meta().dailyIAPOffers().offers.size(), 4u);

  ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "dv_daily_iap_offers")
      ->isShopProductRefreshCompleted(true);
  Frame();
  EXPECT_EQ(contexts.meta().dailyIAPOffers().offers.at("offer_b"), 1) << "a refresh draws anew";
}

TEST_F(DailyShopTest, TheOffersRowShowsTheOffersStillOnSaleAndFollowsEachNewCount) {
  // "offer_b" is left out because its count is 0, and "gone" because the config has no such
  // product, although its count is 1.
  contexts.meta().SetDailyIAPOffers({{"offer_a", 1}, {"offer_b", 0}, {"offer_c", 1}, {"gone", 1}});
  Start();
  DailyIAPOffersViewModel view;
  view.Initialize(BindingValue());
  // Unwraps the ids from the list elements in their order. An element of another type is skipped,
  // so it would show up as a missing id.
  const auto shown = [&view] {
    std::vector<std::string> ids;
    for (const BindingValue& item : view.Elements())
      if (const auto* element = dynamic_cast<const UIListBinder::ListBindingResourceData*>(item.object()))
        ids.push_back(*element->data.get<std::string>());
    return ids;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"offer_a", "offer_c"})) << "sold out and unknown offers are left out";
  // Replaces the whole map. The row has to drop the sold-out "offer_a" and the absent "offer_c"
  // and add "offer_d".
  contexts.meta().ReplaceDailyIAPOffers({{"offer_a", 0}, {"offer_d", 1}});
  Frame();
  EXPECT_EQ(shown(), (std::vector<std::string>{"offer_d"}));
  view.Destroy();
}

// One saved offer with a count of 0 must survive Start(). A new draw would have produced four
// entries, so a size of 1 shows that none took place.
TEST_F(DailyShopTest, SavedOffersStayAtStart) {
  Live("dv_daily_iap_offers");
  contexts.meta().SetDailyIAPOffers({{"offer_a", 0}});
  Start();
  EXPECT_EQ(contexts.meta().dailyIAPOffers().offers.size(), 1u);
}

// Nothing is prepared here, so the systems must create the live container product themselves and
// draw its four offers during the same initialization.
TEST_F(DailyShopTest, ANewPlayerGetsTheProductAndItsOffersAtStart) {
  Start();
  EXPECT_TRUE(DailyShopExtensions::IsContainerLive(contexts.meta(), DailyIAPOffers::kContainerId));
  ASSERT_TRUE(contexts.meta().hasDailyIAPOffers());
  EXPECT_EQ(contexts.meta().dailyIAPOffers().offers.size(), 4u);
}

}  // namespace
