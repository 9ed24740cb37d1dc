#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/local_services/EventLog.h"
#include "platform/local_services/StandIn.h"

// One count for every kind of server, so two servers of a test never share a
// folder.
inline std::atomic<int> localServerFolders{0};

// Runs one local stand-in in-process on a free loopback port, with its event
// log in a folder of its own that the fixture removes. Stop and Start again
// keep the port, as a server that went down and came back.
template <class Server>
class LocalServer {
 public:
  explicit LocalServer(std::string key = "test-key-0123456789") {
    dir_ = std::filesystem::temp_directory_path() /
           ("isles-server-" + std::to_string(::getpid()) + "-" + std::to_string(localServerFolders++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    log_ = std::make_shared<local_services::EventLog>(dir_ / "events.jsonl");
    server_ = std::make_unique<Server>(std::move(key), log_);
    Start();
  }
  ~LocalServer() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Start() {
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
  }
  void Stop() { server_->Stop(); }

  Server& server() { return *server_; }
  Server* operator->() { return server_.get(); }
  std::string url() const { return server_->url(); }
  const std::string& key() const { return server_->key(); }
  std::vector<local_services::LoggedEvent> Events() const { return local_services::EventLog::Read(log_->file()); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& event : Events()) names.push_back(event.name);
    return names;
  }

 private:
  std::filesystem::path dir_;
  std::shared_ptr<local_services::EventLog> log_;
  std::unique_ptr<Server> server_;
};
