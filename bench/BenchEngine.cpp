#include "BenchEngine.h"

#include <unistd.h>

#include <atomic>

#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"

BenchEngine::BenchEngine(bool withDataDir) {
  engine::Log::SetConsoleOutput(false);
  engine::EngineConfig config;
  config.randomSeed = false;
  if (withDataDir) {
    static std::atomic<int> made{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("isles-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(dataDir_);
    config.dataDir = dataDir_;
  }
  engine_ = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
  engine_->Start(error_);
}

BenchEngine::~BenchEngine() {
  engine_.reset();
  if (!dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}
