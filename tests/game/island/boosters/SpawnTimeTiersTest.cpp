/*
 * Follows the spawn-time booster from purchase to effect. An activation script raises the bought
 * tier in the meta context and rewrites the hero's base spawn time from the world's table, while
 * the query scripts, the trigger system and the popup's offer read that same tier. The first
 * fixture loads a three-entry table and runs script functions directly. The second builds on it
 * and buys tiers through a store handler and a file-backed store, so there the activation is
 * reached from the product's own script content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/stats/UnitStatExtensions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/island/boosters/BoostedSpawnTimePopup.h"
#include "game/island/boosters/BoostedSpawnTimeScriptFunctions.h"
#include "game/island/boosters/OnBoostedSpawnTimeTriggerSystem.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/ShopData.h"
#include "support/FileStore.h"
#include "tests/game/island/IslandFixture.h"

namespace {

constexpr const char* kTiers = R"json({"tiers": {"WorldConfig": {"spawnTime": 9, "boostedSpawnTime": [6, 4, 2]}}})json";

class SpawnTimeTiers : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(kTiers);
    // The world's name has to be the config key that holds the table in kTiers.
    game().ReplaceWorld("tiers");
  }
  void Activate(int32_t index, bool sandbox = false) {
    ActivateBoostedSpawnTimeVSF activate;
    activate.index = index;
    FunctionData data;
    data.isSandbox = sandbox;
    activate.Execute(&data);
  }
  // Reads the base value because that is what an activation overwrites.
  double SpawnTime() { return UnitStatExtensions::GetStatBaseValue(hero->unitStats(), HeroStatTypes::SPAWN_TIME); }
  template <class F>
  ScriptValue Call() {
    F function;
    FunctionData data;
    return function.Execute(&data);
  }
};

// The stored tier is the highest request so far: 2 stays 2 after a request for 1 and becomes 7
// after a request for 7. The 7 is stored uncut; only the table lookup is limited, which gives a
// spawn time of 2.
TEST_F(SpawnTimeTiers, TheTierOnlyRisesAndEachActivationResetsTheSpawnTimeFromTheTable) {
  struct Case {
    int32_t request;
    int32_t tier;
    double spawnTime;
  };
  // Index 7 over three entries takes the last.
  for (const Case& c : {Case{2, 2, 2}, Case{1, 2, 2}, Case{7, 7, 2}}) {
    // 99 is no table entry, so reading 2 afterwards proves that the activation wrote the stat,
    // even for request 1, which leaves the tier alone.
    SetStat(HeroStatTypes::SPAWN_TIME, 99);
    Activate(c.request);
    EXPECT_EQ(meta().boostedSpawnTime().index, c.tier) << c.request;
    EXPECT_EQ(SpawnTime(), c.spawnTime) << c.request;
  }
  // From tier 0 a real request for 2 would raise the tier, so only the sandbox flag can explain an
  // unchanged 0.
  meta().ReplaceBoostedSpawnTime(0);
  Activate(2, true);
  EXPECT_EQ(meta().boostedSpawnTime().index, 0) << "a sandbox call changes nothing";
}

// The next index is 0 without a tier and otherwise the tier plus one, even past the last one on
// sale: at tier 3 it is 4, and only the second query tells that nothing is left. The table's
// length is not the limit, as index 3 can be bought although kTiers ends at index 2.
TEST_F(SpawnTimeTiers, TheQueriesFollowTheBoughtTier) {
  EXPECT_EQ(Call<GetNextBoostedSpawnTimeVSF>().As<int32_t>(), 0);
  EXPECT_TRUE(Call<CanBuyBoostedSpawnTimeVSF>().As<bool>());
  struct Case {
    int32_t tier;
    int32_t next;
    bool canBuy;
  };
  for (const Case& c : {Case{0, 1, true}, Case{2, 3, true}, Case{3, 4, false}}) {
    meta().ReplaceBoostedSpawnTime(c.tier);
    EXPECT_EQ(Call<GetNextBoostedSpawnTimeVSF>().As<int32_t>(), c.next) << c.tier;
    EXPECT_EQ(Call<CanBuyBoostedSpawnTimeVSF>().As<bool>(), c.canBuy) << c.tier;
  }
}

TEST_F(SpawnTimeTiers, AWorldModifierMultipliesTheSpawnTimeOutsideASandbox) {
  AddWorldSpawnTimeModifierVSF modifier;
  modifier.mul = 0.5f;
  FunctionData sandbox;
  sandbox.isSandbox = true;
  EXPECT_FALSE(modifier.Execute(&sandbox).As<bool>());
  EXPECT_FALSE(game().hasWorldSpawnTimeBooster());
  FunctionData data;
  EXPECT_TRUE(modifier.Execute(&data).As<bool>());
  EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::SPAWN_TIME), 2);
}

// Tier 2 is in place before Initialize, which therefore has to check the triggers itself without
// waiting for a change. Tiers are compared for equality, so the trigger for 1 stays silent at 2
// and at 3.
TEST_F(SpawnTimeTiers, ATriggerFiresOnlyAtItsOwnTierAndAOneShotLosesItsCondition) {
  meta().ReplaceBoostedSpawnTime(2);
  MetaEntity* atTier = meta().CreateEntity();
  atTier->AddOnBoostedSpawnTimeTrigger(2);
  MetaEntity* below = meta().CreateEntity();
  below->AddOnBoostedSpawnTimeTrigger(1);
  MetaEntity* event = meta().CreateEntity();
  event->AddOnBoostedSpawnTimeTrigger(3);
  event->isEventTrigger(true);
  OnBoostedSpawnTimeTriggerSystem system(contexts);
  system.Initialize();
  EXPECT_TRUE(atTier->isTriggered());
  EXPECT_FALSE(atTier->hasOnBoostedSpawnTimeTrigger());
  EXPECT_FALSE(below->isTriggered());
  meta().ReplaceBoostedSpawnTime(3);
  system.Execute();
  EXPECT_TRUE(event->isTriggered());
  EXPECT_TRUE(event->hasOnBoostedSpawnTimeTrigger()) << "an event trigger stays armed";
  EXPECT_FALSE(below->isTriggered()) << "a lower tier never fires";
}

}  // namespace

namespace {

// The offer counts from zero and the product's number from one: tier 1 leads to offer 2, sold as
// product 3. At tier 3 the offer stays 3, so the popup still has a product to name after the last
// tier.
TEST_F(SpawnTimeTiers, TheOfferIsTheNextTiersProductItsDiscountWhenHeld) {
  struct Case {
    int tier;  // -1: none bought
    bool discounted;
    const char* product;
    int offer;
  };
  for (const Case& c :
       {Case{-1, false, "dv_iap_boosted_spawn_time", 0}, Case{0, false, "dv_iap_boosted_spawn_time_2", 1},
        Case{1, true, "dv_iap_boosted_spawn_time_3_discounted", 2}, Case{3, false, "dv_iap_boosted_spawn_time_4", 3}}) {
    // No purchase is expressed by the component being absent, not by an index of -1.
    if (c.tier < 0 && meta().hasBoostedSpawnTime())
      meta().RemoveBoostedSpawnTime();
    else if (c.tier >= 0)
      meta().ReplaceBoostedSpawnTime(c.tier);
    MetaEntity* held = nullptr;
    if (c.discounted) {
      held = meta().CreateEntity();
      held->AddUniqueId(c.product);
    }
    int offer = -1;
    EXPECT_EQ(BoostedSpawnTimePopup::ProductFor(meta(), offer), c.product) << c.tier;
    EXPECT_EQ(offer, c.offer) << c.tier;
    // The discounted product is offered while an entity carries its id, so the entity has to go
    // before the next case.
    if (held != nullptr) held->Destroy();
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The content scripts activate index 0 and 1, and each bundleId matches a storeId in the catalogue
// that SetUp writes.
constexpr const char* kTierProducts = R"json({
  "dv_iap_boosted_spawn_time": {
    "ShopProductConfig": {"purchaseAmount": 1, "content": "#ActivateBoostedSpawnTime(\"index\":0)"},
    "IAPConfig": {"bundleId": "isles.boosted_spawn_time", "type": "nonconsumable", "price": 2.99}},
  "dv_iap_boosted_spawn_time_2": {
    "ShopProductConfig": {"purchaseAmount": 1, "content": "#ActivateBoostedSpawnTime(\"index\":1)"},
    "IAPConfig": {"bundleId": "isles.boosted_spawn_time_2", "type": "nonconsumable", "price": 4.99}}
})json";

// The offer's next tier, sold through the store.
class SpawnTimeTierPurchases : public SpawnTimeTiers {
 protected:
  void SetUp() override {
    SpawnTimeTiers::SetUp();
    VelkScript::AddFunction<ActivateBoostedSpawnTimeVSF>("ActivateBoostedSpawnTime");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kTierProducts));
    meta().SetPurchasedProducts({}, {});
    dir = fs::temp_directory_path() / "isles_spawn_time_tiers";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // FileStore is given the directory.
    std::ofstream(dir / "catalogue.json") << R"({"products": [
        {"storeId": "isles.boosted_spawn_time", "type": "nonconsumable", "priceText": "$2.99", "price": 2.99},
        {"storeId": "isles.boosted_spawn_time_2", "type": "nonconsumable", "priceText": "$4.99", "price": 4.99}]})";
    store = std::make_unique<testing_support::FileStore>(dir);
    handler = std::make_unique<StoreHandlerService>(store.get(), nullptr);
    handler->OnInit();
    store->Turn();
  }
  void TearDown() override {
    // The handler was given a raw pointer to the store, so it is shut down and freed first.
    handler->OnDestroy();
    handler.reset();
    store.reset();
    fs::remove_all(dir);
    SpawnTimeTiers::TearDown();
  }
  // The product is looked up anew on each call, so after a successful purchase the next Buy sells
  // the following tier. The hooks are replaced whole, which lets an empty set clear an earlier
  // failure.
  void Buy(store::Hooks hooks) {
    store->Hooks() = hooks;
    int offer = 0;
    handler->Purchase(BoostedSpawnTimePopup::ProductFor(meta(), offer));
    store->Turn();
  }

  fs::path dir;
  std::unique_ptr<testing_support::FileStore> store;
  std::unique_ptr<StoreHandlerService> handler;
};

TEST_F(SpawnTimeTierPurchases, ATierBoughtThroughTheStoreSetsTheSpawnTimeAndAFailedOneLeavesItUnset) {
  for (const store::Hooks& hooks : {store::Hooks{.fail = true}, store::Hooks{.cancel = true}}) {
    Buy(hooks);
    EXPECT_FALSE(meta().hasBoostedSpawnTime());
  }
  // Both attempts were counted by the store, so the tier is unset because they failed, not because
  // no purchase was made.
  EXPECT_EQ(store->purchases, 2);
  Buy({});
  ASSERT_TRUE(meta().hasBoostedSpawnTime());
  EXPECT_EQ(meta().boostedSpawnTime().index, 0);
  EXPECT_DOUBLE_EQ(SpawnTime(), 6);
  // The button now sells the next tier.
  Buy({});
  EXPECT_EQ(meta().boostedSpawnTime().index, 1);
  EXPECT_EQ(PurchasedProductsExtensions::GetPurchasedProductCount(meta(), "dv_iap_boosted_spawn_time"), 1);
}

}  // namespace
