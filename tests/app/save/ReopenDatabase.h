#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"
#include "save/database/DatabaseService.h"

namespace testing_support {

// An engine of its own over `dir`, started as the game starts one, for a
// process that opens the database there (a child to be killed, or the
// reopen after it).
inline std::unique_ptr<engine::Engine> StartEngineOver(const std::filesystem::path& dir) {
  engine::Log::SetConsoleOutput(false);
  engine::EngineConfig config;
  config.dataDir = dir;
  config.randomSeed = false;
  auto e = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
  std::string error;
  if (!e->Start(error)) return nullptr;
  return e;
}

// Opens the database as the game does, in an engine that is gone again
// before the next child is forked.
inline DatabaseItems ReopenDatabase(const std::filesystem::path& dir) {
  const std::unique_ptr<engine::Engine> e = StartEngineOver(dir);
  EXPECT_NE(e, nullptr);
  DatabaseService db;
  return db.GetAll();
}

}  // namespace testing_support
