#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "platform/engine/Engine.h"

// A started headless engine for a benchmark: quiet log, fixed seed, and with
// `withDataDir` a data folder of its own, removed with it; `clockStart` is
// where its clock starts (Unix seconds). Only one engine may live at a time,
// so making one first ends the shared game, if any.
class BenchEngine {
 public:
  explicit BenchEngine(bool withDataDir = false, std::optional<double> clockStart = {});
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

namespace bench_shared {

void Hold(void* game, const std::type_info& type, void (*end)(void*));
void* Held(const std::type_info& type);
// Ends the shared game now; a later SharedGame starts a new one.
void End();
// Forgets what a game started as the binary starts it leaves in the process
// (a completed start-up, its listeners, the shared contexts), so the next
// one starts as the first did.
void Forget();

}  // namespace bench_shared

// One game that the benchmarks of a file share, made at the first call and
// kept while they run in order. Any other engine ends it first (a game of
// another file, or a bench's own BenchEngine), and the next call starts it
// again, so the suite runs whole in one process in any order or filter.
template <class Game>
Game& SharedGame() {
  if (void* held = bench_shared::Held(typeid(Game))) return *static_cast<Game*>(held);
  bench_shared::End();
  bench_shared::Forget();
  auto* game = new Game();
  bench_shared::Hold(game, typeid(Game), [](void* p) { delete static_cast<Game*>(p); });
  return *game;
}
