/*
 * Checks the way from script text to linked objects. ParseFunction takes the first call and
 * ParseFunctions the top-level calls in order; names are looked up in the process-wide registry
 * and arguments are read as JSON into fields. A nested call is parsed first, and a quoted
 * placeholder id takes its place in the outer arguments. The outer object is then created and its
 * OnParsed runs, and only after that is the inner object linked in. That order decides which name
 * fails first and what a plain field receives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ScriptTestFunctions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "framework/script/RandomNumberVelkScriptFunction.h"
#include "framework/script/ScriptError.h"
#include "framework/script/VelkScript.h"
#include "support/EngineFixture.h"

namespace {

using script_test::Parse;
using script_test::TestHolder;

class VelkScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    script_test::RegisterFunctions();
  }

  // Returns the message of a ScriptError, or a fixed text when parsing succeeds, so that a
  // comparison fails readably. Exceptions of other types pass through and fail the test.
  static std::string FailureOf(std::string_view text) {
    try {
      VelkScript::ParseFunction(text);
    } catch (const ScriptError& e) {
      return e.what();
    }
    return "no failure";
  }
};

bool IsPlaceholder(const std::string& id) {
  // The shape of a version 4 UUID behind the marker: the third group starts with 4 and the fourth
  // with 8, 9, a or b. Being static, the pattern is built once.
  static const std::regex guid("Func#[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_match(id, guid);
}

TEST_F(VelkScriptTest, PrintParsesItsTextAsAConstant) {
  auto print = Parse<PrintVelkScriptFunction>(R"(#Print("text":"hello"))");
  EXPECT_FALSE(print->text.IsFunction());
  EXPECT_EQ(print->text.GetValue(nullptr), "hello");

  auto empty = Parse<PrintVelkScriptFunction>("#Print()");
  // A missing argument is no parse error; the property just stays null until something reads it.
  EXPECT_TRUE(empty->text.IsNull());
}

TEST_F(VelkScriptTest, ANestedCallIsLinkedIntoItsPropertyComplete) {
  auto outer = Parse<RandomNumberVelkScriptFunction>(R"(#RandomNumber("min":1,"max":#RandomNumber("min":2,"max":2)))");
  EXPECT_FALSE(outer->min.IsFunction());
  EXPECT_EQ(outer->min.GetValue(nullptr), 1.0f);
  ASSERT_TRUE(outer->max.IsFunction());
  EXPECT_TRUE(IsPlaceholder(outer->max.GetFunctionId())) << outer->max.GetFunctionId();
  // GetFunction returns the abstract class, so the cast is needed to reach the bounds. It gives
  // null if another class was linked.
  auto inner = std::dynamic_pointer_cast<RandomNumberVelkScriptFunction>(outer->max.GetFunction());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->min.GetValue(nullptr), 2.0f);
  EXPECT_EQ(inner->max.GetValue(nullptr), 2.0f);
  EXPECT_EQ(outer->max.GetValue(nullptr), 2.0f);
}

TEST_F(VelkScriptTest, InnerCallsAreCompleteBeforeTheOuterIsCreatedAndLinkedAfterItsOnParsed) {
  // The log outlives single tests, so entries from earlier parses would spoil the comparison.
  script_test::TestRecorder::Log().clear();
  VelkScript::ParseFunction(
      R"(#TestRecorder("name":"outer","child":#TestRecorder("name":"middle","child":#TestRecorder("name":"inner"))))");
  // The innermost call has no child and gets no suffix. The other two already hold a placeholder,
  // but linking comes only after OnParsed.
  EXPECT_EQ(script_test::TestRecorder::Log(), (std::vector<std::string>{"inner", "middle:unlinked", "outer:unlinked"}));
}

TEST_F(VelkScriptTest, SiblingCallsGetTheirOwnPlaceholders) {
  auto outer = Parse<RandomNumberVelkScriptFunction>(
      R"(#RandomNumber("min":#RandomNumber("min":1,"max":1),"max":#RandomNumber("min":9,"max":9)))");
  ASSERT_TRUE(outer->min.IsFunction());
  ASSERT_TRUE(outer->max.IsFunction());
  // The id is what ties a parsed call to its property, so siblings need different ones. The values
  // 1 and 9 below show that each bound got its own call.
  EXPECT_NE(outer->min.GetFunctionId(), outer->max.GetFunctionId());
  EXPECT_TRUE(IsPlaceholder(outer->min.GetFunctionId()));
  EXPECT_TRUE(IsPlaceholder(outer->max.GetFunctionId()));
  EXPECT_EQ(outer->min.GetValue(nullptr), 1.0f);
  EXPECT_EQ(outer->max.GetValue(nullptr), 9.0f);
}

TEST_F(VelkScriptTest, CallsThreeLevelsDeepAreLinkedLevelByLevel) {
  auto top = Parse<RandomNumberVelkScriptFunction>(
      R"(#RandomNumber("min":1,"max":#RandomNumber("min":2,"max":#RandomNumber("min":3,"max":3))))");
  auto middle = std::dynamic_pointer_cast<RandomNumberVelkScriptFunction>(top->max.GetFunction());
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->min.GetValue(nullptr), 2.0f);
  auto bottom = std::dynamic_pointer_cast<RandomNumberVelkScriptFunction>(middle->max.GetFunction());
  ASSERT_NE(bottom, nullptr);
  EXPECT_FALSE(bottom->max.IsFunction());
  EXPECT_EQ(bottom->max.GetValue(nullptr), 3.0f);
  FunctionData data;
  data.seed = 4;
  // The bottom call gives exactly 3, so the middle one draws from 2 to 3 and the top one from 1 to
  // at most 3.
  const float v = top->Execute(&data).As<float>();
  EXPECT_GE(v, 1.0f);
  EXPECT_LE(v, 3.0f);
}

TEST_F(VelkScriptTest, ParseFunctionsReturnsEachTopLevelCallInOrder) {
  auto two = VelkScript::ParseFunctions(R"(#Print("text":"a");#Print("text":"b"))");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<PrintVelkScriptFunction>(two[0])->text.GetValue(nullptr), "a");
  EXPECT_EQ(std::dynamic_pointer_cast<PrintVelkScriptFunction>(two[1])->text.GetValue(nullptr), "b");

  // Text between calls is skipped, so a semicolon, spaces or words separate them equally well.
  EXPECT_EQ(VelkScript::ParseFunctions("#Print();#Print()").size(), 2u);
  // The inner call belongs to its outer call and is not counted again.
  EXPECT_EQ(VelkScript::ParseFunctions(R"(#RandomNumber("min":1,"max":#RandomNumber("min":2,"max":2)))").size(), 1u);
  EXPECT_EQ(VelkScript::ParseFunctions(R"(before #Print() between, #Print() after)").size(), 2u);
  EXPECT_TRUE(VelkScript::ParseFunctions("no calls here").empty());
  EXPECT_TRUE(VelkScript::ParseFunctions("").empty());
}

TEST_F(VelkScriptTest, ParseFunctionTakesOnlyTheFirstCall) {
  auto first = Parse<PrintVelkScriptFunction>(R"(x #Print("text":"a") y #Print("text":"b"))");
  EXPECT_EQ(first->text.GetValue(nullptr), "a");
}

TEST_F(VelkScriptTest, TextThatHoldsNoCallFailsAsAnEmptyName) {
  // The texts have a space beside the name, no name, no # or no closing parenthesis. In the last
  // one the ( inside the quotes counts as an opening one, so the call stays open.
  for (const char* text :
       {"# Print(", "#Print (", "# Print()", "#Print ()", "#()", "Print()", "", "#Print(", R"(#Print("text":"a(b"))"}) {
    // The two spaces in the message enclose an empty name. ParseFunctions does not fail on the
    // same texts but returns an empty list.
    EXPECT_EQ(FailureOf(text), "Function  is not registered!") << text;
    EXPECT_TRUE(VelkScript::ParseFunctions(text).empty()) << text;
  }
}

TEST_F(VelkScriptTest, UnregisteredNamesFailByName) {
  EXPECT_EQ(FailureOf("#Foo()"), "Function Foo is not registered!");
  // Function names are matched by exact case, unlike the argument names, which fit in any case.
  EXPECT_EQ(FailureOf("#print()"), "Function print is not registered!");
  EXPECT_EQ(FailureOf("#Prïnt()"), "Function Prïnt is not registered!");
  // The inner call is parsed first.
  EXPECT_EQ(FailureOf(R"(#Foo("a":#Bar()))"), "Function Bar is not registered!");
}

TEST_F(VelkScriptTest, AParenthesisInsideAStringEndsTheCallAndTheJsonReaderRefusesTheRest) {
  try {
    // The scan ends the call at the first closing parenthesis, which leaves "text":"a as the
    // arguments, a JSON string without its closing quote. The message quotes the call as it was
    // cut.
    VelkScript::ParseFunction(R"(#Print("text":"a)b"))");
    FAIL() << "parsed";
  } catch (const ScriptJsonError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(R"(#Print("text":"a))"), std::string::npos) << message;
    EXPECT_NE(message.find("parse_error"), std::string::npos) << message;
  }
}

TEST_F(VelkScriptTest, AnUnclosedCallLetsTheSearchFindACallInsideIt) {
  // The last parenthesis belongs to the raw string literal, so the script itself opens two and
  // closes one. That one completes the inner call.
  auto inner = Parse<PrintVelkScriptFunction>(R"(#Print(#Print("text":"x"))");
  EXPECT_EQ(inner->text.GetValue(nullptr), "x");
  EXPECT_EQ(VelkScript::ParseFunctions(R"(#Print(#Print("text":"x"))").size(), 1u);
}

TEST_F(VelkScriptTest, TheFirstRegistrationOfANameStays) {
  // RegisterFunctions adds TestFirst and then TestSecond under this name, and the second has no
  // effect.
  EXPECT_EQ(VelkScript::ParseFunction("#TestTwice()")->Execute(nullptr).As<std::string>(), "first");
  EXPECT_EQ(VelkScript::Registry().Find("TestTwice")->type(), typeid(script_test::TestFirst));
}

TEST_F(VelkScriptTest, ArgumentsFillFieldsByNameInAnyCaseAndUnknownMembersAreIgnored) {
  // Argument names ignore case, so F fills f, and the text 7 is accepted for an integer field. The
  // two raw strings join into one script.
  auto holder = Parse<TestHolder>(
      R"(#TestHolder("F":1.5,"i":"7","b":true,"rarity":"Epic","v2":{"x":1,"y":2},"names":["a","b"],"any":[1,"x"],)"
      R"("unknown":{"deep":[1,2]}))");
  EXPECT_EQ(holder->f.GetValue(nullptr), 1.5f);
  EXPECT_EQ(holder->i.GetValue(nullptr), 7);
  EXPECT_TRUE(holder->b.GetValue(nullptr));
  EXPECT_EQ(holder->rarity.GetValue(nullptr), script_test::Rarity::Epic);
  EXPECT_EQ(holder->v2.GetValue(nullptr), engine::Vec2(1, 2));
  EXPECT_EQ(*holder->names.GetValue(nullptr), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(holder->any.GetValue(nullptr).ToString(), "[1, x]");
  EXPECT_TRUE(holder->d.IsNull());
  EXPECT_EQ(holder->preset.GetValue(nullptr), 3);
}

TEST_F(VelkScriptTest, AMemberThatDoesNotFitItsFieldFailsNamingIt) {
  try {
    VelkScript::ParseFunction(R"(#TestHolder("i":5.5))");
    FAIL() << "parsed";
  } catch (const ScriptJsonError& e) {
    // The message gives the call, then the member, what it expected and what it found.
    EXPECT_EQ(
        std::string(e.what()),
        R"(Cannot read the arguments of #TestHolder("i":5.5): i: expected a whole number that fits its field, got 5.5)");
  }
  // An unknown enumerator and a list for a float are both refused while parsing, before anything
  // is executed.
  EXPECT_THROW(VelkScript::ParseFunction(R"(#TestHolder("rarity":"Legendary"))"), ScriptJsonError);
  EXPECT_THROW(VelkScript::ParseFunction(R"(#TestHolder("f":[1]))"), ScriptJsonError);
}

TEST_F(VelkScriptTest, ACallInAPlainFieldLeavesItsPlaceholderThereAndIsDropped) {
  auto holder = Parse<TestHolder>(R"(#TestHolder("plain":#Print("text":"x")))");
  // The field is an ordinary string: the placeholder is stored as text, and there is no property
  // to link the parsed Print to.
  EXPECT_TRUE(IsPlaceholder(holder->plain)) << holder->plain;
}

TEST_F(VelkScriptTest, ACallInsideAJsonStringBreaksTheJson) {
  // The placeholder brings its own quotes, which end the surrounding string too early. The js
  // delimiter is needed because the script contains a parenthesis followed by a quote, which would
  // close a plain raw string.
  EXPECT_THROW(VelkScript::ParseFunction(R"js(#TestHolder("s":"say #Print()"))js"), ScriptJsonError);
}

TEST_F(VelkScriptTest, AnAuthorsOwnFuncTextStaysAnUnlinkedCall) {
  auto holder = Parse<TestHolder>(R"(#TestHolder("i":"Func#mine"))");
  // The marker alone makes the property a call. No nested call was parsed under the id Func#mine,
  // so the link stays null and GetValue throws.
  EXPECT_TRUE(holder->i.IsFunction());
  EXPECT_EQ(holder->i.GetFunction(), nullptr);
  EXPECT_THROW(holder->i.GetValue(nullptr), NullReferenceError);
}

TEST_F(VelkScriptTest, CallsInInheritedPropertiesAreLinkedToo) {
  auto derived = Parse<script_test::TestDerived>(
      R"(#TestDerived("base":#RandomNumber("min":4,"max":4),"own":#RandomNumber("min":5,"max":5)))");
  // The field comes from TestBase; the different values 4 and 5 show that the two links were not
  // mixed up.
  EXPECT_EQ(derived->base.GetValue(nullptr), 4.0f);
  EXPECT_EQ(derived->own.GetValue(nullptr), 5.0f);
}

TEST_F(VelkScriptTest, ParsedFunctionsReadBackAsTheirClassFromAValue) {
  // Built from a pointer to the abstract class. A read checks the object's real class, so Print
  // and its base both work while RandomNumber is refused.
  const ScriptValue value(VelkScript::ParseFunction("#Print()"));
  EXPECT_EQ(value.kind(), ScriptValue::Kind::Function);
  EXPECT_NE(value.As<std::shared_ptr<PrintVelkScriptFunction>>(), nullptr);
  EXPECT_NE(value.As<std::shared_ptr<AbstractVelkScriptFunction>>(), nullptr);
  EXPECT_THROW((void)value.As<std::shared_ptr<RandomNumberVelkScriptFunction>>(), InvalidCastError);
  EXPECT_EQ(value.ToString(), "PrintVelkScriptFunction");
}

TEST_F(VelkScriptTest, NestingIsRefusedBeyondTheLimit) {
  // Wraps the constant 1 in the given number of calls: nest(2) gives
  // #TestRecorder("child":#TestRecorder("child":1)).
  auto nest = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"(#TestRecorder("child":)";
    text += "1";
    for (int i = 0; i < levels; ++i) text += ")";
    return text;
  };
  script_test::TestRecorder::Log().clear();
  // The limit is inclusive: kMaxNesting levels still parse, and one more is refused.
  EXPECT_NO_THROW(VelkScript::ParseFunction(nest(VelkScript::kMaxNesting)));
  EXPECT_THROW(VelkScript::ParseFunction(nest(VelkScript::kMaxNesting + 1)), ScriptError);
}

TEST_F(VelkScriptTest, ParsingDrawsNothingFromTheEngineGenerator) {
  // Parsing creates placeholder ids for nested calls, so an unchanged state shows that neither
  // those ids nor the bounds are drawn from the engine's sequence.
  const auto before = engine().random().GetState();
  VelkScript::ParseFunctions(R"(#RandomNumber("min":#RandomNumber("min":1,"max":2),"max":3) #Print())");
  EXPECT_EQ(engine().random().GetState(), before);
}

}  // namespace
