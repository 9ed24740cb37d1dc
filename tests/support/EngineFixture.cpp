/*
 * Catches engine log lines for tests and runs a repeatable headless engine around each one. The
 * log listener fills a shared, locked list, and the readers work on copies of it. The fixture's
 * capture is a member, so it listens before SetUp starts the engine and still does while TearDown
 * destroys it.
 */
#include "support/EngineFixture.h"

#include <mutex>
#include <random>

namespace testing_support {

struct LogCapture::Shared {
  std::mutex mutex;
  std::vector<Line> lines;
};

LogCapture::LogCapture() : shared_(std::make_shared<Shared>()) {
  // The listener holds a weak pointer, so a call that comes after the capture is gone finds
  // nothing to lock and drops the line.
  std::weak_ptr<Shared> weak = shared_;
  id_ = engine::Log::AddListener([weak](engine::LogSeverity severity, std::string_view text) {
    if (auto s = weak.lock()) {
      std::lock_guard lock(s->mutex);
      s->lines.push_back({severity, std::string(text)});
    }
  });
}

LogCapture::~LogCapture() { engine::Log::RemoveListener(id_); }

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->lines;
}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (const auto& l : lines()) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
  for (const auto& l : lines())
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Counts lines, not matches: a line holding the fragment twice adds 1.
size_t LogCapture::Count(const std::string& fragment) const {
  size_t n = 0;
  for (const auto& l : lines()) n += l.text.find(fragment) != std::string::npos;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(shared_->mutex);
  shared_->lines.clear();
}

std::filesystem::path MakeTempDir(const std::string& tag) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("isles-test-" + tag + "-" + std::to_string(rd()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void EngineTest::SetUp() {
  engine::Log::SetConsoleOutput(false);
  dataDir_ = MakeTempDir("engine");
  engine::EngineConfig config;
  config.dataDir = dataDir_;
  config.randomSeed = false;
  config.seed = 12345;
  auto backend = std::make_unique<engine::HeadlessBackend>(kDelta);
  // Taken before the move, since the engine owns the backend from then on; the pointer is good
  // until TearDown resets the engine.
  backend_ = backend.get();
  engine_ = std::make_unique<engine::Engine>(config, std::move(backend));
  engine_->wallClock().SetManual(kStartClock);
  std::string error;
  ASSERT_TRUE(engine_->Start(error)) << error;
}

void EngineTest::TearDown() {
  // The engine goes first, so it is not running over a folder that is being deleted.
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::RunFrames(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame();
}

}  // namespace testing_support
