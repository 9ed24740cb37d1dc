#pragma once

#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/sdk_upload/Poster.h"

namespace services_testing {

// A bound on a wait for the network, never a speed check.
constexpr double kPatience = 60;

// A fresh data folder per test, removed after it.
class DataFolder {
 public:
  DataFolder() {
    static std::atomic<int> count{0};
    path_ = std::filesystem::temp_directory_path() /
            ("isles-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The main thread's side of the poster: what the clients post runs when the
// test drains it, on the test's thread.
class MainThread {
 public:
  sdk_upload::Poster poster() {
    return [this](std::function<void()> action) {
      std::lock_guard lock(mutex_);
      actions_.push_back(std::move(action));
    };
  }
  int Drain() {
    std::deque<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(actions_);
    }
    for (auto& action : now) action();
    return static_cast<int>(now.size());
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> actions_;
};

}  // namespace services_testing
