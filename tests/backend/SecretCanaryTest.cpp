#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/backend/SessionFixture.h"

namespace {

using backend_testing::json;
using backend_testing::SessionTest;

class SecretCanaryTest : public SessionTest {
 protected:
  static void SetUpTestSuite() { StartServer({{"modules", StartUpModules()}}); }
  static void TearDownTestSuite() { StopServer(); }
};

// A whole session's worth of calls leaves no credential in the game's log
// or in the server's output.
TEST_F(SecretCanaryTest, NoCredentialReachesAnyLogSink) {
  const std::set<std::string> secrets = RunFullSession();
  std::vector<std::string> sinks = log.texts();
  sinks.push_back(server().Output());
  ASSERT_GT(sinks.size(), 20u) << "the run wrote its lines";
  for (const std::string& secret : secrets) {
    ASSERT_GE(secret.size(), 16u);
    for (const std::string& line : sinks) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
