// A child process flushes a large database over and over and is killed at
// random moments; every reopen must find the rows of one whole flush.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "RawDatabase.h"
#include "app/save/ReopenDatabase.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"
#include "save/database/DatabaseService.h"
#include "support/EngineFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 300;
constexpr size_t kPadding = 2000;  // about 600 KB per flush
constexpr int kMinKillsInsideAFlush = 10;

// How long the test goes on, from the environment for a longer run by hand:
//   ISLES_CRASH_KILLS=N    stop after N kills (default 120)
//   ISLES_CRASH_SECONDS=S  or after S seconds (default 15; with
//                          ISLES_CRASH_KILLS alone, only the kills count)
struct Settings {
  int kills = 120;
  bool killsSet = false;
  std::chrono::seconds budget{15};
  // A slow build (sanitizers, a loaded machine) may need longer to land
  // enough kills inside a flush; it goes on up to this.
  std::chrono::seconds hardLimit{90};
};

std::optional<int64_t> PositiveSetting(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  int64_t value = 0;
  const char* end = text + std::strlen(text);
  const auto [at, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || at != end || value <= 0 || value > 1'000'000)
    throw std::invalid_argument(std::string(name) + " is not a whole number from 1 to 1000000: " + text);
  return value;
}

Settings ReadSettings() {
  Settings settings;
  const auto kills = PositiveSetting("ISLES_CRASH_KILLS");
  const auto seconds = PositiveSetting("ISLES_CRASH_SECONDS");
  if (kills) {
    settings.kills = static_cast<int>(*kills);
    settings.killsSet = true;
    // A second a kill is far more than a kill takes even under sanitizers.
    settings.budget = std::chrono::seconds(*kills);
  }
  if (seconds) settings.budget = std::chrono::seconds(*seconds);
  settings.hardLimit = std::max(settings.hardLimit, settings.budget + std::chrono::seconds(75));
  return settings;
}

void WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n <= 0) _exit(4);
    p += n;
    size -= static_cast<size_t>(n);
  }
}

// Reports, as 64-bit numbers on `fd`, the generation it found on opening
// and then every generation it has committed.
[[noreturn]] void RunChild(const std::filesystem::path& dir, int fd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  try {
    engine::Log::SetConsoleOutput(false);
    engine::EngineConfig config;
    config.dataDir = dir;
    config.randomSeed = false;
    engine::Engine e(config, std::make_unique<engine::HeadlessBackend>());
    std::string error;
    if (!e.Start(error)) _exit(2);
    DatabaseService db;
    int64_t generation = db.Has("r0") ? db.Get("r0", Json::object()).at("gen").get<int64_t>() : 0;
    WriteAll(fd, &generation, sizeof generation);
    const std::string padding(kPadding, 'p');
    for (;;) {
      ++generation;
      for (int i = 0; i < kRecords; ++i)
        db.SetToDict(engine::Concat("r", std::to_string(i)), Json{{"gen", generation}, {"pad", padding}});
      if (!db.Flush()) _exit(3);
      WriteAll(fd, &generation, sizeof generation);
    }
  } catch (...) {
    _exit(5);
  }
}

std::vector<int64_t> Drain(int fd) {
  std::vector<int64_t> values;
  std::vector<char> bytes;
  char buf[4096];
  ssize_t n = 0;
  while ((n = read(fd, buf, sizeof buf)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  for (size_t at = 0; at + sizeof(int64_t) <= bytes.size(); at += sizeof(int64_t)) {
    int64_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    values.push_back(v);
  }
  return values;
}

TEST(DatabaseCrash, EveryReopenAfterAKillReadsTheRowsOfOneWholeFlush) {
  const Settings settings = ReadSettings();
  const std::filesystem::path dir = testing_support::MakeTempDir("dbcrash");
  const std::filesystem::path file = dir / "gameDB";
  const std::filesystem::path journal = dir / "gameDB-journal";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  const Clock::time_point start = Clock::now();
  double flushMs = 20;  // refined from what the children report
  int64_t lastGeneration = 0;
  int kills = 0;
  int midFlush = 0;
  auto more = [&] {
    const auto elapsed = Clock::now() - start;
    if (elapsed >= settings.hardLimit) return false;
    if (midFlush < kMinKillsInsideAFlush) return true;
    return kills < settings.kills && elapsed < settings.budget;
  };
  while (more()) {
    const testing_support::ForkedChild child = testing_support::ForkWhenReady([&](int fd) { RunChild(dir, fd); });
    ASSERT_GE(child.pid, 0) << "the child never opened the database";
    const pid_t pid = child.pid;
    const Clock::time_point opened = Clock::now();
    std::uniform_real_distribution<double> delay(0, 3 * flushMs);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with status " << status;
    const double ranMs = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
    const std::vector<int64_t> reported = Drain(child.fd);
    close(child.fd);
    ASSERT_FALSE(reported.empty());
    if (reported.size() > 1)
      flushMs = 0.5 * flushMs + 0.5 * ranMs / static_cast<double>(reported.size() - 1);
    else
      flushMs *= 2;  // killed before its first flush ended (a slow build): give the next child longer
    ++kills;
    // A journal left behind means the kill fell inside a transaction.
    if (std::filesystem::exists(journal) && std::filesystem::file_size(journal) > 0) ++midFlush;

    SCOPED_TRACE("kill " + std::to_string(kills));
    // The game's own reopen first: it is the one that must roll back a
    // half-written flush.
    DatabaseItems items = testing_support::ReopenDatabase(dir);
    ASSERT_FALSE(std::filesystem::exists(dir / "gameDB.corrupt")) << "the file was unreadable";
    {
      testing_support::RawDatabase raw(file);
      ASSERT_TRUE(raw.ok());
      ASSERT_EQ(raw.IntegrityCheck(), "ok");
    }
    items.erase("app_version");
    const int64_t committed = reported.back();
    if (items.empty()) {
      ASSERT_EQ(committed, 0) << "rows of committed flushes are gone";
      continue;
    }
    ASSERT_EQ(items.size(), static_cast<size_t>(kRecords));
    std::vector<int64_t> generations;
    for (const auto& [key, item] : items) generations.push_back(Json::parse(item.data).at("gen").get<int64_t>());
    const int64_t found = generations.front();
    for (int64_t g : generations) ASSERT_EQ(g, found) << "rows of two flushes are mixed";
    // The last committed flush, or the one in flight if its commit landed.
    ASSERT_GE(found, committed);
    ASSERT_LE(found, committed + 1);
    ASSERT_GE(found, lastGeneration);
    lastGeneration = found;
  }
  RecordProperty("kills", kills);
  RecordProperty("kills_inside_a_flush", midFlush);
  EXPECT_GE(kills, settings.killsSet ? settings.kills : 20);
  EXPECT_GE(midFlush, kMinKillsInsideAFlush) << "too few kills fell inside a flush to show anything";
  EXPECT_GT(lastGeneration, 0);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
