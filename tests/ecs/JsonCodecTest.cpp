/*
 * Checks how components, records, enums and numbers move between JSON and C++ values. Reads go
 * through JsonRead or a component's codec, and a value of the wrong kind or range raises
 * JsonReadError. Several tests preset a target to 7 to prove that a refused read leaves it alone.
 */
#include <gtest/gtest.h>

#include "ecs/support/JsonCodec.h"
#include "framework/utils/Json.h"
#include "generated/ConfigComponentsLookup.h"
#include "generated/QuestComponentsLookup.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "generated/services/ads/ads.ecs.h"

namespace {

TEST(ComponentJson, ComponentsReadAndWriteByNameThroughTheirCodecs) {
  const int slot = QuestComponentsLookup::indexOf("Task");
  // Must stop the test here: a negative slot cast to size_t would index far outside the codec
  // table.
  ASSERT_GE(slot, 0);
  const ComponentCodec& codec = QuestComponentsLookup::codecs()[static_cast<size_t>(slot)];
  EXPECT_TRUE(codec.saved);
  TaskComponent task;
  codec.read(Json::parse(R"({"current": 3, "goal": 10.5, "unknown": true})"), task);
  EXPECT_EQ(task.current, 3);
  EXPECT_EQ(task.goal, 10.5);
  // The unknown key is dropped on reading and so is not written back. The 3 comes out as 3.0
  // because the field is written as a floating-point number.
  EXPECT_EQ(codec.write(task).dump(), R"({"current":3.0,"goal":10.5})");

  // Listener components have no data form.
  const auto listener = QuestComponentsLookup::codecs()[QuestComponentsLookup::TaskListener];
  // Code that walks the codec table has to test read for null before calling it.
  EXPECT_EQ(listener.read, nullptr);
}

TEST(ComponentJson, FileOnlyFieldsAreReadButDerivedFunctionsAreNot) {
  AdConfigComponent ad;
  JsonRead(Json::parse(R"j({"startDay": 2, "interstitialReward": "#Print()"})j"), ad);
  EXPECT_EQ(ad.startDay, 2);
  // The text is kept and written back unchanged, but reading does not build the function that goes
  // with it.
  EXPECT_EQ(ad.interstitialRewardFunc, nullptr);
  EXPECT_EQ(JsonWrite(ad)["interstitialReward"], "#Print()");
}

TEST(ComponentJson, NestedRecordsEnumsAndOrderedMapsKeepTheirForm) {
  CurrencyShopProductConfig product;
  JsonRead(Json::parse(R"({"costMap": {"2": [{"currencyId": "gem", "currencyAmount": 2.5}], "1": []}})"), product);
  ASSERT_EQ(product.costMap.size(), 2u);
  EXPECT_EQ(product.costMap.begin()->first, 2);  // data order, not key order
  EXPECT_EQ(product.costMap.at(2)[0].currencyId, "gem");

  // An enum is accepted by name or by number but written as a number, so "Epic" would not come
  // back as text.
  ItemRarity rarity{};
  JsonRead(Json("Epic"), rarity);
  EXPECT_EQ(rarity, ItemRarity::Epic);
  JsonRead(Json(13), rarity);
  EXPECT_EQ(rarity, ItemRarity::Mythic);
  EXPECT_EQ(JsonWrite(ItemRarity::Rare), Json(2));
}

TEST(ComponentJson, ABadValueNamesWhereItIs) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"current": "three"})", "current: expected a number"},
      {R"([1, 2])", "Task: expected an object"},
  };
  for (const auto& c : cases) {
    TaskComponent task;
    task.current = 7;
    // A plain try block is used because the message is checked too; ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
      JsonRead(Json::parse(c.json), task);
      ADD_FAILURE() << c.json;
    } catch (const JsonReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(task.current, 7);
  }
  CurrencyShopProductConfig product;
  try {
    JsonRead(Json::parse(R"({"costMap": {"x": []}})"), product);
    ADD_FAILURE();
  } catch (const JsonReadError& e) {
    // The message carries the path from the outer field to the bad key, one name per level.
    EXPECT_NE(std::string(e.what()).find("costMap: x: expected a whole-number key"), std::string::npos) << e.what();
  }
}

}  // namespace

TEST(ComponentJson, NumbersAreCheckedAgainstTheirFieldsWidth) {
  struct Case {
    const char* json;
    bool fits32;
    bool fits64;
  };
  // INT64_MAX has no exact double and rounds up to 2^63, so a check against that rounded limit
  // would let 2^63 through. The neighbouring double is 2^63 - 1024 and fits, as does -2^63. Whole
  // numbers in exponent form count as integers: 2.147483647e9 fits 32 bits.
  const Case cases[] = {
      {"2147483647", true, true},
      {"-2147483648", true, true},
      {"2147483648", false, true},
      {"5e9", false, true},
      {"5.0e9", false, true},
      {"-3e9", false, true},
      {"2.147483647e9", true, true},
      {"2.147483648e9", false, true},
      {"9.2233720368547758e18", false, false},  // 2^63
      {"9.2233720368547748e18", false, true},   // the double just below it
                                                // 2^63 as a double
      {"-9.2233720368547758e18", false, true},  // -2^63
      {"1e300", false, false},
      {"18446744073709551615", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const Json j = Json::parse(c.json);
    int32_t narrow = 7;
    int64_t wide = 7;
    if (c.fits32)
      EXPECT_NO_THROW(JsonRead(j, narrow));
    else
      EXPECT_THROW(JsonRead(j, narrow), JsonReadError);
    if (c.fits64)
      EXPECT_NO_THROW(JsonRead(j, wide));
    else
      EXPECT_THROW(JsonRead(j, wide), JsonReadError);
    if (!c.fits32) {
      EXPECT_EQ(narrow, 7);
    }
  }
  // The largest float is about 3.4e38, so 1e39 must be refused rather than become infinity.
  float f = 0;
  EXPECT_THROW(JsonRead(Json::parse("1e39"), f), JsonReadError);
  EXPECT_THROW(JsonRead(Json::parse("-1e300"), f), JsonReadError);
  JsonRead(Json::parse("3.0e38"), f);
  EXPECT_FLOAT_EQ(f, 3.0e38f);
}
