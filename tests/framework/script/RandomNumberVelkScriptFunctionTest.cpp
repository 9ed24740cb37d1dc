/*
 * Checks the two random number calls: the range of their draws, the generator they use and the
 * results they list as possible. With a seed in FunctionData, a call seeds the engine's shared
 * generator and puts its earlier state back at the end, even when a bound throws. Without a seed
 * it advances the shared sequence. The generator tests therefore save the state first and compare
 * or restore it later, and equal bounds serve where an exact number is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScriptTestFunctions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/RandomNumberDoubleVelkScriptFunction.h"
#include "framework/script/RandomNumberVelkScriptFunction.h"
#include "framework/script/ScriptError.h"
#include "support/EngineFixture.h"

namespace {

using script_test::Parse;

class RandomNumberTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    script_test::RegisterFunctions();
    // RegisterFunctions covers RandomNumber but not this class, so the fixture adds it under a
    // test name.
    VelkScript::AddFunction<RandomNumberDoubleVelkScriptFunction>("TestRandomNumberDouble");
  }

  std::shared_ptr<AbstractVelkScriptFunction> ParseAny(const std::string& text) {
    return VelkScript::ParseFunction(text);
  }
};

TEST_F(RandomNumberTest, EqualBoundsGiveThatNumberAsAFloat) {
  const ScriptValue v = ParseAny(R"(#RandomNumber("min":3,"max":3))")->Execute(nullptr);
  EXPECT_EQ(v.kind(), ScriptValue::Kind::Float);
  EXPECT_EQ(v.As<float>(), 3.0f);
}

TEST_F(RandomNumberTest, DrawsStayWithinTheBounds) {
  auto f = ParseAny(R"(#RandomNumber("min":-2,"max":5))");
  for (int i = 0; i < 200; ++i) {
    const float v = f->Execute(nullptr).As<float>();
    EXPECT_GE(v, -2.0f);
    EXPECT_LE(v, 5.0f);
  }
}

TEST_F(RandomNumberTest, ASeededCallRepeatsAndLeavesTheEngineSequenceAlone) {
  auto f = ParseAny(R"(#RandomNumber("min":0,"max":1000))");
  FunctionData data;
  data.seed = 77;

  const auto start = engine().random().GetState();
  // Takes the number the engine would give next, then rewinds, so that the draw after the seeded
  // call can be compared with it.
  const float withoutCall = engine().random().Value();
  engine().random().SetState(start);

  const float first = f->Execute(&data).As<float>();
  EXPECT_EQ(engine().random().Value(), withoutCall);
  // The check above drew a number itself, so the generator is rewound again; the state comparison
  // below depends on it.
  engine().random().SetState(start);
  const float second = f->Execute(&data).As<float>();
  EXPECT_EQ(first, second);
  EXPECT_EQ(engine().random().GetState(), start);

  data.seed = 78;
  // Equal results could also come from a constant, so another seed has to give another number.
  EXPECT_NE(f->Execute(&data).As<float>(), first);
}

TEST_F(RandomNumberTest, AnUnseededCallAdvancesTheEngineGenerator) {
  auto f = ParseAny(R"(#RandomNumber("min":0,"max":1))");
  FunctionData data;
  const auto start = engine().random().GetState();
  f->Execute(&data);
  EXPECT_NE(engine().random().GetState(), start);
}

TEST_F(RandomNumberTest, NestedBoundsDrawFromTheSeededGenerator) {
  auto f = ParseAny(R"(#RandomNumber("min":#RandomNumber("min":0,"max":10),"max":#RandomNumber("min":20,"max":30)))");
  FunctionData data;
  data.seed = 5;
  const float first = f->Execute(&data).As<float>();
  // Both bounds are drawn again in each call, so a stable result means that all three draws follow
  // the seed.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f->Execute(&data).As<float>(), first);
}

TEST_F(RandomNumberTest, AFailingBoundStillRestoresTheGenerator) {
  // Print without text fails, after the seed was applied.
  auto f = ParseAny(R"(#RandomNumber("min":1,"max":#Print()))");
  FunctionData data;
  data.seed = 3;
  const auto start = engine().random().GetState();
  EXPECT_THROW(f->Execute(&data), NullReferenceError);
  EXPECT_EQ(engine().random().GetState(), start);
  // A bound of the wrong kind fails the same way.
  auto wrongKind = ParseAny(R"(#RandomNumber("min":1,"max":#Print("text":"x")))");
  // Print returns an Object value, which does not read as a float, so this is a failed cast and
  // not a null.
  EXPECT_THROW(wrongKind->Execute(&data), InvalidCastError);
  EXPECT_EQ(engine().random().GetState(), start);
}

TEST_F(RandomNumberTest, MissingBoundsFail) {
  EXPECT_THROW(ParseAny(R"(#RandomNumber("min":1))")->Execute(nullptr), NullReferenceError);
}

TEST_F(RandomNumberTest, PossibleResultsAreTheBoundsMinFirst) {
  EXPECT_EQ(ParseAny(R"(#RandomNumber("min":1,"max":5))")->GetAllPossibleResults(),
            (std::vector<ScriptValue>{1.0f, 5.0f}));
  // A nested bound adds its own possible results: 1 from min, then 2 and 3 from the inner call.
  EXPECT_EQ(ParseAny(R"(#RandomNumber("min":1,"max":#RandomNumber("min":2,"max":3)))")->GetAllPossibleResults(),
            (std::vector<ScriptValue>{1.0f, 2.0f, 3.0f}));
}

TEST_F(RandomNumberTest, RandomNumberDoubleRoundsHalvesToEven) {
  struct Case {
    const char* text;
    double expected;
  };
  for (const Case& c : {Case{R"(#TestRandomNumberDouble("min":2.5,"max":2.5))", 2.0},
                        Case{R"(#TestRandomNumberDouble("min":3.5,"max":3.5))", 4.0},
                        Case{R"(#TestRandomNumberDouble("min":-2.5,"max":-2.5))", -2.0},
                        Case{R"(#TestRandomNumberDouble("min":7,"max":7))", 7.0}}) {
    const ScriptValue v = ParseAny(c.text)->Execute(nullptr);
    EXPECT_EQ(v.kind(), ScriptValue::Kind::Double) << c.text;
    EXPECT_EQ(v.As<double>(), c.expected) << c.text;
  }
  struct Rounding {
    float in, out;
  };
  // The last input is the largest float below one half. Adding 0.5f to it in single precision
  // gives exactly 1, and 1 is the expected result, not 0.
  for (const Rounding& r : {Rounding{1.4f, 1}, Rounding{1.6f, 2}, Rounding{-1.4f, -1}, Rounding{-1.6f, -2},
                            Rounding{0.5f, 0}, Rounding{1.5f, 2}, Rounding{0.49999997f, 1}}) {
    EXPECT_EQ(RandomNumberDoubleVelkScriptFunction::Round(r.in), r.out) << r.in;
  }
  // The bounds are listed without rounding: 1.5 stays 1.5 although a draw gives a whole number.
  EXPECT_EQ(ParseAny(R"(#TestRandomNumberDouble("min":1.5,"max":4))")->GetAllPossibleResults(),
            (std::vector<ScriptValue>{1.5, 4.0}));
}

TEST_F(RandomNumberTest, RandomNumberDoubleDrawsWholeNumbersInRange) {
  auto f = ParseAny(R"(#TestRandomNumberDouble("min":1,"max":6))");
  for (int i = 0; i < 100; ++i) {
    const double v = f->Execute(nullptr).As<double>();
    EXPECT_EQ(v, std::floor(v));
    EXPECT_GE(v, 1.0);
    EXPECT_LE(v, 6.0);
  }
}

}  // namespace
