/*
 * Gives the harnesses one process-wide engine, a temp folder and a way to stop on a broken
 * property. The engine and folder are built on first use and live until exit, and the engine keeps
 * its data inside the folder. Reseed restores the engine's generators from snapshots taken on its
 * first call.
 */
#include "support/FuzzEnvironment.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"

namespace fuzz_support {

namespace {

constexpr uint32_t kSeed = 20260101;
constexpr double kStartClock = 1767225600.0;  // 2026-01-01T00:00:00Z

struct Folder {
  Folder() {
    // The process id keeps parallel fuzzing jobs apart.
    path = std::filesystem::temp_directory_path() / ("isles-fuzz-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id left behind, for instance after an abort,
    // which skips the destructor.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& TempDir() {
  static Folder folder;
  return folder.path;
}

engine::Engine& Engine() {
  static std::unique_ptr<engine::Engine> instance = [] {
    engine::Log::SetConsoleOutput(false);
    engine::EngineConfig config;
    // Calling TempDir while the engine is being built completes the folder first, so at exit the
    // engine is destroyed before its folder is removed.
    config.dataDir = TempDir() / "data";
    config.randomSeed = false;
    config.seed = kSeed;
    config.clockStart = kStartClock;
    auto made = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
    std::string error;
    if (!made->Start(error)) Fail("the headless engine does not start: " + error);
    return made;
  }();
  return *instance;
}

void Reseed() {
  engine::Engine& e = Engine();
  // These statics are captured once, so the first call has to come before any input draws from the
  // generators; a later first call would preserve an already advanced state.
  static const engine::Random::State random = e.random().GetState();
  static const std::mt19937_64 guids = e.guidGenerator();
  static const std::mt19937_64 utility = e.utilityGenerator();
  e.random().SetState(random);
  e.guidGenerator() = guids;
  e.utilityGenerator() = utility;
}

std::filesystem::path WriteTempFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path file = TempDir() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("cannot write " + file.string());
  return file;
}

void Fail(std::string_view what) {
  // A string_view need not end in a zero byte, so the length is passed explicitly.
  std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz_support
