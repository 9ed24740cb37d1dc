/*
 * Runs Git's calls against a real repository in a temporary directory and reads the outcome back
 * with plain git commands or from the files on disk. Git finds the repository through its shared
 * settings, so the fixture points them there before a test and puts the old ones back afterwards.
 * The last two tests need no repository and start small shell programs through RunProcess
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/utils/Git.h"
#include "framework/utils/ProcessRunner.h"
#include "support/EngineFixture.h"

namespace {

// A fresh repository with a local identity, used as the shared working
// directory for the duration of a test.
class GitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Git::Settings();
    repo_ = testing_support::MakeTempDir("git");
    Git::Settings().workingDirectory = repo_;
    // Naming the first branch keeps the GetBranchName check independent of the machine's default
    // branch setting.
    Run({"init", "-q", "-b", "main"});
    Run({"config", "user.email", "dev@isles.invalid"});
    Run({"config", "user.name", "Isles Dev"});
    // A developer's global signing setting would otherwise make commits here ask for a key.
    Run({"config", "commit.gpgsign", "false"});
  }
  void TearDown() override {
    Git::Settings() = saved_;
    std::filesystem::remove_all(repo_);
  }

  ProcessResult Run(const std::vector<std::string>& arguments) { return RunProcess("git", arguments, repo_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next git call.
  void Write(const std::string& name, const std::string& text) { std::ofstream(repo_ / name) << text; }
  std::string Read(const std::string& name) {
    std::ifstream in(repo_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path repo_;
  Git::ProcessSettings saved_;
};

}  // namespace

TEST_F(GitTest, AddCommitAndBranchName) {
  Write("a file; rm -rf x", "one");
  Git::GitAdd({"a file; rm -rf x"});
  // If a shell read this message, the substitutions would run and leave the files pwned and pwned2
  // in the repository.
  Git::GitCommit("first \"commit\" $(touch pwned) `touch pwned2`; echo");
  EXPECT_EQ(Run({"log", "-1", "--format=%s"}).output, "first \"commit\" $(touch pwned) `touch pwned2`; echo\n");
  EXPECT_FALSE(std::filesystem::exists(repo_ / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(repo_ / "pwned2"));
  EXPECT_EQ(Git::GetBranchName(), "main");
  Run({"checkout", "-q", "-b", "feature/x"});
  EXPECT_EQ(Git::GetBranchName(), "feature/x");
}

TEST_F(GitTest, PathsThatLookLikeOptionsStayPaths) {
  Write("-A", "flag-like");
  Write("other", "untouched");
  // Taken as an option, -A would stage "other" as well, and the list below would hold two names.
  Git::GitAdd({"-A"});
  EXPECT_EQ(Run({"diff", "--cached", "--name-only"}).output, "-A\n");
}

TEST_F(GitTest, RestoreAndCleanTouchOnlyTheListedPaths) {
  Write("tracked", "one");
  Git::GitAdd({"tracked"});
  Git::GitCommit("base");
  Write("tracked", "changed");
  Write("new", "untracked");
  Write("keep", "untracked too");
  Git::GitRestore({"tracked"});
  Git::GitClean({"new"});
  EXPECT_EQ(Read("tracked"), "one");
  EXPECT_FALSE(std::filesystem::exists(repo_ / "new"));
  EXPECT_TRUE(std::filesystem::exists(repo_ / "keep"));
}

TEST(ProcessRunner, ReportsExitCodeOutputAndStartFailures) {
  const ProcessResult result = RunProcess("sh", {"-c", "echo out; echo err >&2; exit 3"}, {});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.output, "out\n");
  EXPECT_EQ(result.error, "err\n");
  EXPECT_THROW(RunProcess("isles-no-such-program", {}, {}), std::runtime_error);
  // The program exists here, so the directory alone causes the failure.
  EXPECT_THROW(RunProcess("true", {}, "/nonexistent/isles-dir"), std::runtime_error);
}

TEST(ProcessRunner, LargeOutputOnBothStreamsDoesNotStall) {
  // 300000 bytes overfill a usual pipe buffer of 64 KiB, so a runner that drained one stream to
  // its end before the other would wait forever.
  const ProcessResult result = RunProcess("sh", {"-c", "head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2"}, {});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output.size(), 300000u);
  EXPECT_EQ(result.error.size(), 300000u);
}
