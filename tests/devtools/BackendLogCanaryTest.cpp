#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devtools/console/VelkConsoleLogger.h"
#include "devtools/snapshot/Snapshots.h"
#include "tests/backend/SessionFixture.h"

namespace {

using backend_testing::SessionTest;

class BackendLogCanaryTest : public SessionTest {
 protected:
  static void SetUpTestSuite() { StartServer({{"modules", StartUpModules()}}); }
  static void TearDownTestSuite() { StopServer(); }
};

// The developer console's text and the snapshot's "Logs.txt" mirror the
// game's log: a whole backend session leaves no credential in either.
TEST_F(BackendLogCanaryTest, NoCredentialReachesTheConsoleOrTheSnapshotLog) {
  VelkConsoleLogger console(EngineLogType::Error | EngineLogType::Warning | EngineLogType::Log);
  LogSnapshot logs;
  const std::set<std::string> secrets = RunFullSession();
  RunFrames(2);  // lines written off the main thread reach both at a frame
  ASSERT_NE(console.Content().find("Initialization of Backend Service"), std::string::npos);
  ASSERT_NE(logs.text().find("Logged out from gameServerId: "), std::string::npos);
  for (const std::string& secret : secrets) {
    EXPECT_EQ(console.Content().find(secret), std::string::npos);
    EXPECT_EQ(logs.text().find(secret), std::string::npos);
  }
}

}  // namespace
