/*
 * Builds the headless engine of a benchmark and keeps the process's one shared game. SharedGame
 * asks Held for a game of its type and otherwise ends the old one, makes a new one and passes it
 * to Hold. Constructing a BenchEngine calls End first, so a held game is gone before another
 * engine starts.
 */
#include "BenchEngine.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "app/Init.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"

namespace bench_shared {
namespace {

struct Shared {
  void* game = nullptr;
  const std::type_info* type = nullptr;
  void (*end)(void*) = nullptr;
};

// Never destroyed: the game ends from End, which runs at exit before the
// statics its start made.
Shared& Current() {
  static Shared* shared = new Shared();
  return *shared;
}

}  // namespace

// Overwrites the record without ending what it held, so End must come first. Every call registers
// End at exit again; the extra runs find no game and return.
void Hold(void* game, const std::type_info& type, void (*end)(void*)) {
  Current() = {game, &type, end};
  std::atexit(End);
}

void* Held(const std::type_info& type) {
  const Shared& shared = Current();
  return shared.type != nullptr && *shared.type == type ? shared.game : nullptr;
}

void End() {
  Shared& shared = Current();
  if (shared.game == nullptr) return;
  // The record is copied and cleared before the game is destroyed, so an End reached during that
  // destruction finds nothing and cannot delete it twice.
  const Shared ending = shared;
  shared = {};
  ending.end(ending.game);
  Forget();
}

void Forget() {
  Init::ResetForTests();
  StartupEvents::InitializationCompleted.Clear();
  Contexts::sharedInstance().Reset();
}

}  // namespace bench_shared

BenchEngine::BenchEngine(bool withDataDir, std::optional<double> clockStart) {
  bench_shared::End();
  engine::Log::SetConsoleOutput(false);
  engine::EngineConfig config;
  config.randomSeed = false;
  config.clockStart = clockStart;
  if (withDataDir) {
    // The process id separates processes, and the counter separates engines within one process.
    static std::atomic<int> made{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("isles-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(dataDir_);
    config.dataDir = dataDir_;
  }
  engine_ = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
  // A failed start leaves its text in error_, so callers must check error().
  engine_->Start(error_);
}

BenchEngine::~BenchEngine() {
  // The engine goes before its data folder. The error_code overload below keeps a failed removal
  // from throwing out of the destructor.
  engine_.reset();
  if (!dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}
