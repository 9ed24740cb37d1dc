#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"

namespace testing_support {

// Captures every engine log line while alive.
class LogCapture {
 public:
  struct Line {
    engine::LogSeverity severity;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  std::vector<Line> lines() const;
  std::vector<std::string> texts() const;
  bool Contains(const std::string& fragment) const;
  // How many lines hold the fragment.
  size_t Count(const std::string& fragment) const;
  void Clear();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  int id_ = 0;
};

// A headless engine with a fixed seed, a set frame delta and a set wall
// clock, and a fresh data folder per test.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;
  static constexpr double kStartClock = engine::HeadlessBackend::kDefaultClockStart;

  void SetUp() override;
  void TearDown() override;
  void RunFrames(int n);

  engine::Engine& engine() { return *engine_; }
  engine::HeadlessBackend& backend() { return *backend_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  LogCapture log;

 private:
  std::filesystem::path dataDir_;
  engine::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

// A fresh, empty folder under the system's temp folder.
std::filesystem::path MakeTempDir(const std::string& tag);

}  // namespace testing_support
