// A child process replaces its whole database with a downloaded copy over
// and over, as a cloud recover does, and is killed at random moments; every
// reopen must find the rows of one copy whole, never none and never a mix.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "app/save/ReopenDatabase.h"
#include "save/database/DatabaseDate.h"
#include "save/database/DatabaseService.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kKills = 50;
constexpr int kRows = 200;
constexpr size_t kPadding = 2000;

// The copy `which` ("a" or "b"): rows of its own keys, each naming it.
DatabaseItems Copy(const std::string& which) {
  DatabaseItems items;
  const std::string padding(kPadding, 'p');
  for (int i = 0; i < kRows; ++i) {
    const std::string key = which + std::to_string(i);
    items[key] = DatabaseItem{key, Json{{"copy", which}, {"pad", padding}}.dump(), DatabaseDate::LocalNow(), 1};
  }
  return items;
}

[[noreturn]] void RunChild(const std::filesystem::path& dir, int fd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  try {
    const std::unique_ptr<engine::Engine> e = testing_support::StartEngineOver(dir);
    if (!e) _exit(2);
    DatabaseService db;
    const char ready = 1;
    if (write(fd, &ready, 1) != 1) _exit(4);
    for (bool a = !db.Has("a0");; a = !a) db.Restore(Copy(a ? "a" : "b"));
  } catch (...) {
    _exit(5);
  }
}

TEST(RestoreCrash, EveryReopenAfterAKillHoldsOneWholeCopy) {
  const std::filesystem::path dir = testing_support::MakeTempDir("restorecrash");
  {
    // The old rows before any restore.
    const std::unique_ptr<engine::Engine> e = testing_support::StartEngineOver(dir);
    ASSERT_NE(e, nullptr);
    DatabaseService db;
    db.Restore(Copy("a"));
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 60'000);
  for (int kill = 1; kill <= kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const testing_support::ForkedChild child = testing_support::ForkWhenReady([&](int fd) { RunChild(dir, fd); });
    ASSERT_GE(child.pid, 0) << "the child never opened the database";
    const pid_t pid = child.pid;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(child.fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with status " << status;

    DatabaseItems items = testing_support::ReopenDatabase(dir);
    items.erase("app_version");
    ASSERT_EQ(items.size(), static_cast<size_t>(kRows)) << "the table was left empty or mixed";
    const std::string copy = Json::parse(items.begin()->second.data).at("copy").get<std::string>();
    for (const auto& [key, item] : items) {
      ASSERT_EQ(key.substr(0, 1), copy);
      ASSERT_EQ(Json::parse(item.data).at("copy"), copy);
    }
  }
}

}  // namespace
