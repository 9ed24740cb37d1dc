#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/utils/Json.h"

#ifndef ISLES_GAME_BIN
#error "ISLES_GAME_BIN names the built game"
#endif

namespace cloud_testing {

// Runs the game binary with `args` to its end, its output in `output`; the
// exit status, or -1 when it did not end within the time.
inline int RunGame(const std::vector<std::string>& args, const std::filesystem::path& output, int seconds = 120) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    std::vector<char*> argv;
    static std::string binary = ISLES_GAME_BIN;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return -1;
}

// The developer console as --console sets it up: three taps on the top
// right, then each command typed and entered at its frame.
inline void WriteConsoleScript(const std::filesystem::path& file,
                               const std::vector<std::pair<int, std::string>>& commands) {
  Json events = Json::array();
  for (int frame : {40, 44, 48}) events.push_back({{"frame", frame}, {"type", "tap"}, {"x", 512}, {"y", 28}});
  for (const auto& [frame, command] : commands) {
    events.push_back({{"frame", frame}, {"type", "text"}, {"text", command}});
    events.push_back({{"frame", frame + 4}, {"type", "key"}, {"key", "return"}});
  }
  std::ofstream(file) << events.dump();
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace cloud_testing
