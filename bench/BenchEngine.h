#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

// A started headless engine for a benchmark: quiet log, fixed seed, and with
// `withDataDir` a data folder of its own, removed with it.
class BenchEngine {
 public:
  explicit BenchEngine(bool withDataDir = false);
  ~BenchEngine();
  BenchEngine(const BenchEngine&) = delete;
  BenchEngine& operator=(const BenchEngine&) = delete;

  engine::Engine& operator*() { return *engine_; }
  engine::Engine* operator->() { return engine_.get(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Empty when the engine started.
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  std::string error_;
};
