#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/modules/auth/AuthModule.h"
#include "backend/modules/time/TimeModule.h"
#include "framework/utils/DateTime.h"
#include "tests/backend/SessionFixture.h"

namespace backend_testing {

// What handlers heard, from any thread, in order.
class Heard {
 public:
  void Add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  size_t Count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const std::string& l : lines_) n += l == line;
    return n;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// A player signed in through the auth module, its clock synchronised to the
// server's set clock, for the modules that keep a realtime socket.
class SocketModuleTest : public SessionTest {
 protected:
  static constexpr std::chrono::milliseconds kPoll{10};

  void SetUp() override {
    SessionTest::SetUp();
    SetDelta(0.0);
    engine().application().version = "2.0";
    // The system's second, so that sessions stay live by the client's clock,
    // held still, so that the synchronised clock is exact.
    kNow = gs::SystemClock();
    SetServerNanos(kNow * 1'000'000'000);
    client = std::make_unique<gs::Client>(server().Params(), settings);
    auth = std::make_unique<backend::AuthModule>(mono.get(), nullptr, core.get());
    auth->Init(client.get(), nullptr, mono.get(), nullptr, dispatcher.get()).Wait();
    auth->LoginWithDeviceId("device-" + testing_support::RandomHex(16)).Wait();
    time = std::make_unique<backend::TimeModule>(mono.get());
    time->Init(client.get(), auth->GetSession(), mono.get(), nullptr, dispatcher.get()).Wait();
    ASSERT_TRUE(WaitFor([&] { return time->IsTimeSynced(); }));
    server().ClearRequests();
  }
  void TearDown() override {
    time->Destroy().Wait();
    auth->Destroy().Wait();
    time.reset();
    auth.reset();
    client.reset();
    SessionTest::TearDown();
  }

  // The next reply of `rpc`.
  static void Reply(const std::string& rpc, const std::string& body, int status = 200) {
    server().Script("rpc/" + rpc, json::array({{{"status", status}, {"body", body}}}));
  }
  std::string UserId() const { return auth->GetSession()->UserId(); }
  static std::string Iso(int64_t unixSeconds) { return DateTime::FromWholeUnixSeconds(unixSeconds)->ToIsoString(); }
  // Sockets the server holds open now, and has accepted since it started.
  static int64_t OpenSockets() { return server().Control("GET", "/control/sockets").at("open").get<int64_t>(); }
  static int64_t OpenedSockets() { return server().Control("GET", "/control/sockets").at("opened").get<int64_t>(); }
  // Bodies of the recorded requests of that operation, read as JSON.
  static std::vector<json> BodiesOf(const std::string& operation) {
    std::vector<json> out;
    for (const json& r : RequestsOf(operation))
      out.push_back(r.at("body").is_null() ? json() : json::parse(r.at("body").get<std::string>()));
    return out;
  }

  int64_t kNow = 0;
  std::unique_ptr<gs::Client> client;
  std::unique_ptr<backend::AuthModule> auth;
  std::unique_ptr<backend::TimeModule> time;
};

}  // namespace backend_testing
