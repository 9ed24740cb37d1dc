/*
 * Checks the weighted choice from parsed script text to its result: which key comes out, how a
 * seed acts on the engine's random generator, and what zero weights, empty elements or missing
 * elements lead to. Each test parses its own function, and parsing depends on the script functions
 * the fixture registers once the engine is set up. Execute then gets either null or a FunctionData
 * that carries a seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScriptTestFunctions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptError.h"
#include "framework/script/ScriptSeedScope.h"
#include "framework/script/WeightedRandomVelkScriptFunction.h"
#include "framework/utils/DictionaryExtensions.h"
#include "support/EngineFixture.h"

namespace {

class WeightedRandomTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    script_test::RegisterFunctions();
  }
};

TEST_F(WeightedRandomTest, AZeroWeightIsNeverChosenBeforeAPositiveOne) {
  auto f = VelkScript::ParseFunction(R"(#WeightedRandom("elements":{"a":0,"b":1}))");
  for (int i = 0; i < 200; ++i) EXPECT_EQ(f->Execute(nullptr).As<std::string>(), "b");
}

TEST_F(WeightedRandomTest, ASingleKeyIsAlwaysChosen) {
  auto f = VelkScript::ParseFunction(R"(#WeightedRandom("elements":{"only":3}))");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(f->Execute(nullptr).As<std::string>(), "only");
}

// With weights 1, 1 and 2 a key of weight 1 has a quarter of the total, so 200 fair draws miss it
// with a chance of 0.75^200, too small to fail the test by luck.
TEST_F(WeightedRandomTest, EveryKeyWithWeightIsReached) {
  auto f = VelkScript::ParseFunction(R"(#WeightedRandom("elements":{"a":1,"b":1,"c":2}))");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(f->Execute(nullptr).As<std::string>());
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(WeightedRandomTest, ASeedFixesTheChoiceLikeTheUtilitiesRuleAndRestoresTheGenerator) {
  // The cast to the concrete type is needed to reach the elements field, which the direct call
  // further down reads.
  auto f = std::dynamic_pointer_cast<WeightedRandomVelkScriptFunction>(
      VelkScript::ParseFunction(R"(#WeightedRandom("elements":{"a":1,"b":1,"c":1,"d":1}))"));
  for (int32_t seed = 0; seed < 20; ++seed) {
    FunctionData data;
    data.seed = seed;
    const auto start = engine().random().GetState();
    const std::string chosen = f->Execute(&data).As<std::string>();
    // The state after the seeded call equals the state before it, so a seeded function does not
    // disturb later unseeded draws.
    EXPECT_EQ(engine().random().GetState(), start);
    EXPECT_EQ(f->Execute(&data).As<std::string>(), chosen);
    // Opened only after the state was compared, since it reseeds the generator for the rest of the
    // loop body. The direct call then draws from the same start as Execute did.
    ScriptSeedScope scope(seed);
    EXPECT_EQ(DictionaryExtensions::GetWeightedRandom(*f->elements), chosen);
  }
}

TEST_F(WeightedRandomTest, EmptyElementsGiveNoKeyAndMissingElementsFail) {
  EXPECT_TRUE(VelkScript::ParseFunction(R"(#WeightedRandom("elements":{}))")->Execute(nullptr).IsNull());
  auto missing = VelkScript::ParseFunction("#WeightedRandom()");
  // Parsing succeeds without the argument; the error comes only when the elements are used.
  EXPECT_THROW(missing->Execute(nullptr), NullReferenceError);
  EXPECT_THROW(missing->GetAllPossibleResults(), NullReferenceError);
}

TEST_F(WeightedRandomTest, PossibleResultsAreTheKeysInOrder) {
  // The zero-weight "a" is listed too, and the order is the written one, not a sorted one.
  EXPECT_EQ(VelkScript::ParseFunction(R"(#WeightedRandom("elements":{"b":1,"a":0,"c":2}))")->GetAllPossibleResults(),
            (std::vector<ScriptValue>{"b", "a", "c"}));
}

TEST_F(WeightedRandomTest, WeightsAreAPlainObjectNotCalls) {
  EXPECT_THROW(VelkScript::ParseFunction(R"(#WeightedRandom("elements":{"a":#RandomNumber("min":1,"max":2)}))"),
               ScriptJsonError);
}

}  // namespace
