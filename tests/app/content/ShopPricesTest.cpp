/*
 * Loads the shipped configuration through ConfigDataLoader and compares what currency products
 * cost with what they grant. SetUp drives the loader's routine frame by frame until it reports
 * completion, so the tests see a finished configuration. GrantedPerUnit previews a product's
 * rewards, and the tests hold these amounts against the cost options of each purchase size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "app/config/ConfigDataLoader.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/GameObject.h"

namespace {

// Adds nothing of its own; the loader's routine needs a behaviour on a game object to run on.
class LoaderHost final : public engine::Behaviour {};

// The shipped shop, read through the game's own loader: what each currency
// product asks and what one unit of it grants.
class ShopPricesTest : public testing_support::ServicesTest {
 protected:
  // Script functions, services and the player level are in place before the loader starts, so what
  // it reads meets a game that is already set up.
  void SetUp() override {
    ServicesTest::SetUp();
    contexts.Reset();
    ScriptFunctionTable::RegisterAll();
    AppServices::Initialize();
    GameServices::Initialize();
    contexts.meta().SetPlayerLevel(1);
    auto* host = engine::GameObject::Create("Host")->AddComponent<LoaderHost>();
    bool completed = false;
    host->StartRoutine(loader.Run(
        "Data/", nullptr, [&] { completed = true; }, std::nullopt));
    // The routine advances only as frames run. The limit of 120 turns a load that never finishes
    // into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 120 && !completed; ++frame) RunFrames(1);
    ASSERT_TRUE(completed);
  }
  void TearDown() override {
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }

  // The most of each currency one unit grants over a few seeds, since some
  // content draws its goods.
  static std::map<std::string, double> GrantedPerUnit(const ConfigEntity& product) {
    // Keeps the largest amount seen per currency: draws of 5, 9 and 7 gold give 9. The seeds are
    // fixed, so every run sees the same draws. A product without a preview leaves the map empty,
    // and null rewards are skipped.
    std::map<std::string, double> most;
    for (int32_t seed = 0; seed < 8; ++seed) {
      const auto preview = ShopExtensions::GetProductRewards(product, seed);
      if (!preview) continue;
      for (const auto& [currency, reward] : preview->currencies)
        if (reward) most[currency] = std::max(most[currency], reward->amount);
    }
    return most;
  }

  // Zero-priced and handed out only by its free purchases or its adverts,
  // each as many a day as the product gives.
  static bool Gift(const ConfigEntity& product) {
    // Each config is read only after its own presence check, since a product may have either, both
    // or neither.
    return (product.hasFreeShopProductConfig() && product.freeShopProductConfig().amount > 0) ||
           (product.hasRewardedShopProductConfig() && product.rewardedShopProductConfig().rewardedVideo > 0);
  }

  Contexts& contexts = Contexts::sharedInstance();
  ConfigDataLoader loader;
};

TEST_F(ShopPricesTest, NoCurrencyProductSellsACurrencyForLessOfItThanItGrants) {
  int products = 0;
  for (ConfigEntity* product : contexts.config().GetEntities<ConfigEntity>()) {
    if (!product->hasCurrencyShopProductConfig() || !product->hasShopProductConfig() || !product->hasUniqueId())
      continue;
    const std::map<std::string, double> granted = GrantedPerUnit(*product);
    const std::string& id = product->uniqueId().id;
    ++products;
    // The key is the number of units bought. A product granting 100 gold per unit must ask at
    // least 300 gold under key 3, and at least 100 under a negative key.
    for (const auto& [key, options] : product->currencyShopProductConfig().costMap) {
      // A buy-with-all price is the price of one unit.
      const int32_t units = key < 0 ? 1 : key;
      for (const CurrencyShopProductConfig::CostData& option : options) {
        // Only a price in a currency the product itself grants can be compared; gold sold for
        // diamonds is passed over. For a gift only the zero price is excused, so its other options
        // are still checked.
        const auto grant = granted.find(option.currencyId);
        if (grant == granted.end() || (option.currencyAmount == 0 && Gift(*product))) continue;
        EXPECT_GE(option.currencyAmount, grant->second * units)
            << id << " sells " << units << " unit(s) of " << grant->second << " " << option.currencyId << " for "
            << option.currencyAmount;
      }
    }
  }
  // Counts the products examined, so that an empty or barely loaded shop cannot pass.
  EXPECT_GT(products, 10) << "the shipped shop was read";
}

TEST_F(ShopPricesTest, TheGoldPacksArePricedInDiamondsOnly) {
  for (const char* id : {"gold_pack", "gold_for_gems"}) {
    const ConfigEntity* product = ConfigManager::GetConfig(id);
    ASSERT_NE(product, nullptr) << id;
    // at() throws when the product grants no gold, which fails the test too.
    ASSERT_GT(GrantedPerUnit(*product).at("gold"), 0) << id;
    for (const auto& [key, options] : product->currencyShopProductConfig().costMap)
      for (const CurrencyShopProductConfig::CostData& option : options)
        EXPECT_EQ(option.currencyId, "diamond") << id << " size " << key;
  }
}

}  // namespace
