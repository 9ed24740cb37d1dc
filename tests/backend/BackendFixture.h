#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/Dbg.h"
#include "platform/gameserver/Client.h"
#include "support/EngineFixture.h"
#include "support/GameServerProcess.h"

namespace backend_testing {

using nlohmann::json;

// One game server per suite, a client signed in on it, and the log caught
// with information lines on.
class BackendServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new testing_support::GameServerProcess(); }
  // For a suite whose server needs its own arguments (a config file).
  static void StartServerWith(std::vector<std::string> args) {
    server_ = new testing_support::GameServerProcess(std::move(args));
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    server().Start();
    Dbg::isLoggable = true;
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    client = std::make_unique<gs::Client>(server().Params(), settings);
    session =
        client->AuthenticateDevice("device-" + testing_support::RandomHex(16), {}, true, {{"country_code", ""}}).Wait();
    server().ClearRequests();
    log = std::make_unique<testing_support::LogCapture>();
  }
  void TearDown() override {
    log.reset();
    Dbg::isLoggable = false;
  }

  static testing_support::GameServerProcess& server() { return *server_; }

  // The next reply of `rpc`: a body with a status.
  static void Reply(const std::string& rpc, const std::string& body, int status = 200) {
    server().Script("rpc/" + rpc, json::array({{{"status", status}, {"body", body}}}));
  }
  // The next reply of `rpc`: a server error whose message is `message`.
  static void ReplyError(const std::string& rpc, int status, const std::string& message) {
    Reply(rpc, json{{"message", message}}.dump(), status);
  }

  // Lines of that severity holding the fragment.
  size_t LinesWith(engine::LogSeverity severity, const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : log->lines())
      if (line.severity == severity && line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;
  std::unique_ptr<testing_support::LogCapture> log;

 private:
  static inline testing_support::GameServerProcess* server_ = nullptr;
};

}  // namespace backend_testing
