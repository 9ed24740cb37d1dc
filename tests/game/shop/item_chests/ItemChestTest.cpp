/*
 * Checks which tag and rarity the item chest script functions give for a product, and how the view
 * model counts down to its special openings. Each test takes a definition from one shared JSON
 * config, and the script tests parse a call once and execute it against FunctionData holding a
 * product id and perhaps a seed. The purchase record in the meta context links the parts: Buy
 * lengthens it, and a script call reads it, so an execution stands for the purchase that would
 * come next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/shop/item_chests/ItemChestScriptFunctions.h"
#include "game/shop/item_chests/ItemChestViewModel.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/item_chests/item_chests.ecs.h"
#include "save/PurchasedProductsExtensions.h"
#include "support/EngineFixture.h"

namespace {

// Keys under "weights" are purchase intervals, and -1 is the table used when no interval matches.
// With chest_def, purchases 10 and 20 draw from "special" and the rest from "plain".
constexpr const char* kItemChestConfig = R"json({
  "chest_def": {"ItemChestConfig": {"weights": {
    "-1": {"tags": {"plain": 1}, "rarities": {"Common": 1}},
    "10": {"tags": {"special": 1}, "rarities": {"Epic": 1}}}}},
  "view_def": {"ItemChestConfig": {"weights": {
    "-1": {"tags": {"plain": 1}, "rarities": {"Common": 1}},
    "5": {"tags": {"plain": 1}, "rarities": {"Rare": 1}},
    "20": {"tags": {"plain": 1}, "rarities": {"Epic": 1}}}}},
  "seeded_def": {"ItemChestConfig": {"weights": {
    "-1": {"tags": {"plain": 1}, "rarities": {"Common": 1, "Rare": 1, "Epic": 1, "Legendary": 1}}}}},
  "chest": {"ShopProductConfig": {"purchaseAmount": -1,
            "content": "#GetItemChestRarity(\"definition\":\"view_def\")"}}
})json";

class ItemChestTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<GetItemChestRarityVSF>("GetItemChestRarity");
    VelkScript::AddFunction<GetItemChestTagVSF>("GetItemChestTag");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kItemChestConfig));
    contexts.meta().SetPurchasedProducts({}, {});
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  void Buy(const std::string& id, int n) {
    for (int i = 0; i < n; ++i) PurchasedProductsExtensions::AddPurchasedProduct(contexts.meta(), id, DateTime{});
  }
  // A fresh FunctionData for each call keeps the return data of one draw from reaching the next.
  ScriptValue Run(const AbstractVelkScriptFunction& function, const std::string& product, std::optional<int32_t> seed) {
    FunctionData data;
    data.item = product;
    data.seed = seed;
    return function.Execute(&data);
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ItemChestTest, EveryTenthPurchaseDrawsFromTheSpecialTable) {
  const auto parsed = VelkScript::ParseFunction(R"(#GetItemChestTag("definition":"chest_def"))");
  const AbstractVelkScriptFunction& tag = *parsed;
  // The draw comes before Buy, so at purchase = 10 the record holds nine purchases and the call
  // answers for the tenth.
  for (int purchase = 1; purchase <= 20; ++purchase) {
    const bool special = purchase % 10 == 0;
    EXPECT_EQ(Run(tag, "box", std::nullopt).As<std::string>(), special ? "special" : "plain") << purchase;
    Buy("box", 1);
  }
  FunctionData noItem;
  EXPECT_TRUE(tag.Execute(&noItem).IsNull());
  EXPECT_TRUE(log.Contains("GetItemChestIdVSF function data doesn't contain product id (FunctionData.item)."));
}

TEST_F(ItemChestTest, ASeededPreviewShowsThePurchasesRarity) {
  const auto parsed = VelkScript::ParseFunction(R"(#GetItemChestRarity("definition":"seeded_def"))");
  const AbstractVelkScriptFunction& rarity = *parsed;
  // Nothing is bought between the two draws, so the seed alone has to make them agree. The four
  // rarities weigh the same: independent draws would match for all five seeds only about once in
  // 1024 runs.
  for (int32_t seed : {1, 2, 3, 44, 555}) {
    FunctionData preview;
    preview.item = "box";
    preview.seed = seed;
    preview.isSandbox = true;
    const ItemRarity shown = rarity.Execute(&preview).As<ItemRarity>();
    EXPECT_EQ(Run(rarity, "box", seed).As<ItemRarity>(), shown) << seed;
    std::string definition;
    EXPECT_TRUE(preview.GetReturnData(ItemChestExtensions::kChestDefinitionKey, definition));
    EXPECT_EQ(definition, "seeded_def");
  }
  EXPECT_EQ(rarity.Execute(nullptr).As<ItemRarity>(), ItemRarity{});
  EXPECT_TRUE(log.Contains("Calling GetItemChestRarity without function data."));
}

TEST_F(ItemChestTest, TheViewCountsDownToBothSpecialTables) {
  // The view reaches view_def through the product's content script. Three purchases leave 5 - 3 =
  // 2 to the first special table and 20 - 3 = 17 to the second.
  Buy("chest", 3);
  ItemChestViewModel view;
  view.Initialize(std::string("chest"));
  EXPECT_EQ(view.RemainingUnlocksToGetSpecial(), 2);
  EXPECT_EQ(view.RemainingUnlocksToGetSpecial2(), 17);
  view.Destroy();
}

TEST_F(ItemChestTest, ADefinitionWithoutATableForEveryPurchaseFailsToLoad) {
  try {
    // The weights hold only the interval 10 and no -1 table, so other purchases would have nothing
    // to draw from. The error has to name both the record and the component.
    ConfigManager::LoadJsonData(R"({"bad_chest": {"ItemChestConfig": {"weights": {"10": {}}}}})");
    FAIL() << "loaded";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Configuration record bad_chest, component ItemChestConfig"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
