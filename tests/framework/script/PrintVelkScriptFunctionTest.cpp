/*
 * Pins down what a #Print call logs, returns and refuses. The tests parse script text through the
 * registry that SetUp fills and execute it with no FunctionData, then look at the fixture's
 * captured log or at the returned ScriptValue. That value is the call's own text property, not the
 * logged line, so the two differ once the text is itself a call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScriptTestFunctions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "framework/script/ScriptError.h"
#include "framework/utils/Dbg.h"
#include "support/EngineFixture.h"

namespace {

class PrintTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    script_test::RegisterFunctions();
  }
};

TEST_F(PrintTest, WritesToTheEngineLogWhateverTheLoggingSwitch) {
  ASSERT_FALSE(Dbg::isLoggable);
  VelkScript::ParseFunction(R"(#Print("text":"hello from a script"))")->Execute(nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].severity, engine::LogSeverity::Info);
  EXPECT_EQ(log.lines()[0].text, "hello from a script");
}

TEST_F(PrintTest, ReturnsItsOwnTextProperty) {
  auto print = script_test::Parse<PrintVelkScriptFunction>(R"(#Print("text":"hi"))");
  const ScriptValue result = print->Execute(nullptr);
  EXPECT_EQ(result.kind(), ScriptValue::Kind::Object);
  // Compares addresses: the result points into the parsed object, so it has to share ownership of
  // it.
  EXPECT_EQ(result.As<std::shared_ptr<const VelkScriptProperty<std::string>>>().get(), &print->text);
  EXPECT_EQ(result.ToString(), "hi");

  // The result keeps the parsed object alive.
  print.reset();
  EXPECT_EQ(result.ToString(), "hi");
}

TEST_F(PrintTest, ANestedTextIsEvaluatedForTheLogButReadsAsTheCall) {
  // Equal bounds make the draw predictable: 2 is logged, while the returned property still prints
  // as a call.
  auto print = VelkScript::ParseFunction(R"(#Print("text":#RandomNumber("min":2,"max":2)))");
  const ScriptValue result = print->Execute(nullptr);
  EXPECT_TRUE(log.Contains("2"));
  EXPECT_EQ(result.ToString(), "[Function] RandomNumberVelkScriptFunction");
}

TEST_F(PrintTest, WithoutTextItFails) {
  EXPECT_THROW(VelkScript::ParseFunction("#Print()")->Execute(nullptr), NullReferenceError);
  EXPECT_FALSE(VelkScript::ParseFunction("#Print()")->GetAllPossibleResults().has_value());
}

}  // namespace
