/*
 * Checks VelkScriptProperty, which holds either a constant or a call, and the JSON converter that
 * fills it. Reading JSON gives a constant of the element type or, for a text that starts with the
 * Func# marker, a property marked as a call. The first tests work without the engine. Those on the
 * fixture parse whole scripts, where GetValue runs the linked function and checks its result
 * against the element type. GetAllPossibleValues uses the same link but is stricter about text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptTestFunctions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptError.h"
#include "framework/script/ScriptJson.h"
#include "framework/script/VelkScriptProperty.h"
#include "framework/script/VelkScriptPropertyConverter.h"
#include "framework/utils/Json.h"
#include "support/EngineFixture.h"

namespace {

using script_test::Parse;
using script_test::TestHolder;

// Reads the JSON over a given property, empty by default, so one helper serves fresh fields and
// fields that already hold a value.
template <class T>
VelkScriptProperty<T> Read(const char* json, VelkScriptProperty<T> property = {}) {
  ScriptJson::Read(Json::parse(json), property);
  return property;
}

TEST(VelkScriptPropertyConverter, ReadsConstantsAndMarksCalls) {
  EXPECT_EQ(Read<float>("5").GetValue(nullptr), 5.0f);
  // A text property accepts numbers and booleans in their JSON spelling, so true stays in lower
  // case, unlike the True that ToString gives.
  EXPECT_EQ(Read<std::string>("5").GetValue(nullptr), "5");
  EXPECT_EQ(Read<std::string>("5.5").GetValue(nullptr), "5.5");
  EXPECT_EQ(Read<std::string>("true").GetValue(nullptr), "true");
  EXPECT_EQ(Read<double>(R"("2.25")").GetValue(nullptr), 2.25);
  // The y left out of the object reads as 0.
  EXPECT_EQ(Read<engine::Vec3>(R"({"x":1,"z":3})").GetValue(nullptr), engine::Vec3(1, 0, 3));
  // With ScriptValue as the element type, the JSON number decides the kind: 5 becomes an integer
  // and 5.5 a double.
  EXPECT_EQ(Read<ScriptValue>("5").GetValue(nullptr), ScriptValue(5));
  EXPECT_EQ(Read<ScriptValue>("5.5").GetValue(nullptr), ScriptValue(5.5));
  EXPECT_EQ(Read<ScriptValue>(R"({"a":[1]})").GetValue(nullptr).ToString(), "{a: [1]}");

  // Leading spaces are allowed before the marker, and the id keeps them. Func without the # and
  // func# in lower case remain plain text.
  const auto marked = Read<float>(R"("  Func#x")");
  EXPECT_TRUE(marked.IsFunction());
  EXPECT_EQ(marked.GetFunctionId(), "  Func#x");
  EXPECT_FALSE(Read<std::string>(R"("Func")").IsFunction());
  EXPECT_FALSE(Read<std::string>(R"("func#x")").IsFunction());
}

TEST(VelkScriptPropertyConverter, NullLeavesTheFieldAsItWas) {
  // A JSON null does not overwrite: the earlier 3 survives, and a fresh property stays null.
  EXPECT_EQ(Read<int32_t>("null", VelkScriptProperty<int32_t>(3)).GetValue(nullptr), 3);
  EXPECT_TRUE(Read<int32_t>("null").IsNull());
  EXPECT_TRUE(VelkScriptPropertyConverter::CanConvert<VelkScriptProperty<int32_t>>);
  EXPECT_FALSE(VelkScriptPropertyConverter::CanConvert<int32_t>);
}

TEST(VelkScriptProperty, ConstantsAndNullProperties) {
  const VelkScriptProperty<int32_t> constant = 4;
  EXPECT_EQ(constant.GetValue(nullptr), 4);
  EXPECT_EQ(constant.GetAllPossibleValues(), std::vector<int32_t>{4});
  const VelkScriptProperty<int32_t> null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_THROW(null.GetValue(nullptr), NullReferenceError);
  EXPECT_THROW(null.GetAllPossibleValues(), NullReferenceError);
}

TEST(VelkScriptProperty, TextForms) {
  EXPECT_EQ(VelkScriptProperty<bool>(false).ToString(), "False");
  EXPECT_EQ(VelkScriptProperty<script_test::Rarity>(script_test::Rarity::Rare).ToString(), "Rare");
  EXPECT_EQ(VelkScriptProperty<engine::Vec2>(engine::Vec2(1, 2)).ToString(), "(1.00, 2.00)");
  EXPECT_EQ(VelkScriptProperty<float>(0.5f).ToString(), "0.5");
  using Names = std::shared_ptr<const std::vector<std::string>>;
  // A null list has no text form here, so ToString throws, whereas a null ScriptValue prints as an
  // empty text.
  EXPECT_THROW(VelkScriptProperty<Names>(Names()).ToString(), NullReferenceError);
}

class VelkScriptPropertyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    script_test::RegisterFunctions();
  }
};

TEST_F(VelkScriptPropertyTest, AFunctionResultMustBeExactlyTheElementType) {
  auto holder =
      Parse<TestHolder>(R"(#TestHolder("d":#RandomNumber("min":2,"max":2),"f":#RandomNumber("min":2,"max":2)))");
  // RandomNumber returns a float, and the double property refuses it although 2 fits both types.
  // The float property beside it shows that the same call works.
  EXPECT_THROW(holder->d.GetValue(nullptr), InvalidCastError);
  EXPECT_EQ(holder->f.GetValue(nullptr), 2.0f);
}

TEST_F(VelkScriptPropertyTest, ATextPropertyTakesTheTextFormOfAnyResult) {
  // Text is the exception to the exact type rule: the float 2.5 is turned into the text 2.5.
  EXPECT_EQ(Parse<TestHolder>(R"(#TestHolder("s":#RandomNumber("min":2.5,"max":2.5)))")->s.GetValue(nullptr), "2.5");
  EXPECT_EQ(Parse<TestHolder>(R"(#TestHolder("s":#Print("text":"hi")))")->s.GetValue(nullptr), "hi");
  EXPECT_EQ(Parse<TestHolder>(R"(#TestHolder("s":#WeightedRandom("elements":{"gold":1})))")->s.GetValue(nullptr),
            "gold");
  // With no elements there is no key to return, and GetValue throws instead of giving an empty
  // text.
  auto none = Parse<TestHolder>(R"(#TestHolder("s":#WeightedRandom("elements":{})))");
  EXPECT_THROW(none->s.GetValue(nullptr), NullReferenceError);
}

TEST_F(VelkScriptPropertyTest, PossibleValuesOfACall) {
  auto holder = Parse<TestHolder>(
      R"(#TestHolder("f":#RandomNumber("min":1,"max":5),"s":#Print("text":"x"),"d":#RandomNumber("min":1,"max":5)))");
  EXPECT_EQ(holder->f.GetAllPossibleValues(), (std::vector<float>{1, 5}));
  // For a Print call the list is empty; it does not contain the x that GetValue would return.
  EXPECT_TRUE(holder->s.GetAllPossibleValues().empty());
  EXPECT_THROW(holder->d.GetAllPossibleValues(), InvalidCastError);
  // The text conversion of GetValue does not apply here.
  auto texts = Parse<TestHolder>(R"(#TestHolder("s":#RandomNumber("min":1,"max":5)))");
  EXPECT_THROW(texts->s.GetAllPossibleValues(), InvalidCastError);
  auto keys = Parse<TestHolder>(R"(#TestHolder("s":#WeightedRandom("elements":{"b":1,"a":2})))");
  // The keys are texts already, so they fit. They come in the order written, b before a, and are
  // not sorted by name.
  EXPECT_EQ(keys->s.GetAllPossibleValues(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(VelkScriptPropertyTest, ACallReadsAsFunctionAndItsClass) {
  auto holder = Parse<TestHolder>(R"(#TestHolder("f":#RandomNumber("min":1,"max":5)))");
  EXPECT_EQ(holder->f.ToString(), "[Function] RandomNumberVelkScriptFunction");
}

TEST_F(VelkScriptPropertyTest, EvaluationLeavesTheParsedObjectsUnchanged) {
  auto holder = Parse<TestHolder>(R"(#TestHolder("f":#RandomNumber("min":1,"max":5)))");
  // Kept from before the draws: the same pointer and id afterwards show that the link was not
  // replaced, and the bounds 1 and 5 show that no drawn number was written over them.
  const auto function = holder->f.GetFunction();
  const std::string id = holder->f.GetFunctionId();
  FunctionData data;
  for (int i = 0; i < 10; ++i) (void)holder->f.GetValue(&data);
  EXPECT_EQ(holder->f.GetFunction(), function);
  EXPECT_EQ(holder->f.GetFunctionId(), id);
  EXPECT_EQ(holder->f.GetAllPossibleValues(), (std::vector<float>{1, 5}));
}

}  // namespace
