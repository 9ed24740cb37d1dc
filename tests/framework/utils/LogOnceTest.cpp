/*
 * Checks that LogOnce writes a repeated text once for as long as one engine lives, and again after
 * the engine fixture has been torn down and set up anew. The captured log supplies the counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/utils/LogOnce.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

class LogOnceTest : public testing_support::EngineTest {};

TEST_F(LogOnceTest, EachTextWarnsOnceInARunAndAgainInTheNext) {
  // Alternating two texts shows that more than the latest one is remembered.
  for (int visit = 0; visit < 3; ++visit) {
    LogOnce::Warning("The id \"a\" names nothing");
    LogOnce::Warning("The id \"b\" names nothing");
  }
  EXPECT_EQ(log.Count("The id \"a\" names nothing"), 1u);
  EXPECT_EQ(log.Count("The id \"b\" names nothing"), 1u);
  for (const auto& line : log.lines()) EXPECT_EQ(line.severity, engine::LogSeverity::Warning);
  EXPECT_TRUE(log.Contains("[LogOnceTest_EachTextWarnsOnceInARunAndAgainInTheNext_Test]"))
      << "the line names the caller";

  // A new engine is a new run.
  TearDown();
  SetUp();
  // Without this, the line from the first run would be counted too.
  log.Clear();
  LogOnce::Warning("The id \"a\" names nothing");
  EXPECT_EQ(log.Count("The id \"a\" names nothing"), 1u);
}

}  // namespace
