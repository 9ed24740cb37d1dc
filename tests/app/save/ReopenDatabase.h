#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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

// A child process running `child` with the write end of a pipe, which
// reports on it; the parent's read end once the child has written first
// (its database is open). `pid` is -1 when the fork or the wait failed.
struct ForkedChild {
  pid_t pid = -1;
  int fd = -1;
};
inline ForkedChild ForkWhenReady(const std::function<void(int fd)>& child) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  pollfd ready{fds[0], POLLIN, 0};
  if (poll(&ready, 1, 10'000) != 1) return {-1, fds[0]};
  return {pid, fds[0]};
}

}  // namespace testing_support
