#include <gtest/gtest.h>

#include <string>

#include "framework/utils/Json.h"
#include "save/LoadBounds.h"
#include "support/EngineFixture.h"

namespace {

class LoadBoundsTest : public testing_support::EngineTest {};

// Only a whole number no 32-bit field can hold is touched: what the game
// writes for its fractional fields (with a decimal point) stays, however
// large, and so do 64-bit dates kept as text.
TEST_F(LoadBoundsTest, WholeNumbersBeyond32BitsAreClampedAndFractionalOnesKept) {
  Json record = Json::parse(R"({"a": [{"C": {"n": 2147483648, "m": -2147483649, "k": 2147483647,
                                              "gold": 3000000000.0, "when": "2026-01-01T00:00:00Z"}}],
                                "b": {"deep": [1, 18446744073709551615]}})");
  EXPECT_EQ(LoadBounds::ClampWholeNumbers("r", "", record), 3);
  const Json& c = record["a"][0]["C"];
  EXPECT_EQ(c["n"], 2147483647);
  EXPECT_EQ(c["m"], -2147483648LL);
  EXPECT_EQ(c["k"], 2147483647);
  EXPECT_EQ(c["gold"], 3000000000.0);
  EXPECT_EQ(record["b"]["deep"][1], 2147483647);
  EXPECT_TRUE(log.Contains("The field a[0].C.n of the save record r held 2147483648"));
  EXPECT_TRUE(log.Contains("The field b.deep[1] of the save record r held 18446744073709551615"));
}

// Floors apply by component, also to a component kept as its JSON text; a
// fund's level may be 0, and a value at its floor is no clamp.
TEST_F(LoadBoundsTest, ComponentFloorsApplyByComponentAndRecordField) {
  Json record = Json::parse(R"({"items": [{"Item": {"level": 0, "piece": 0}}],
                                "funds": [{"Level": {"value": 0}}],
                                "producers": [{"Level": "{\"value\": -3}"}],
                                "boosters": [{"SeedRain": {"timer": -0.5}}]})");
  EXPECT_EQ(LoadBounds::ClampComponentMapsOfRecord("meta_data", record), 3);
  EXPECT_EQ(record["items"][0]["Item"]["level"], 1);
  EXPECT_EQ(record["items"][0]["Item"]["piece"], 0);
  EXPECT_EQ(record["funds"][0]["Level"]["value"], 0);
  EXPECT_EQ(Json::parse(record["producers"][0]["Level"].get<std::string>())["value"], 1);
  EXPECT_EQ(record["boosters"][0]["SeedRain"]["timer"], 0.0);
  EXPECT_TRUE(log.Contains("The field producers[0].Level.value of the save record meta_data held -3"));
}

}  // namespace
