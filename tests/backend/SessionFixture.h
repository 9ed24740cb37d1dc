#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "backend/core/BackendService.h"
#include "framework/services/MonoService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "platform/gameserver/Client.h"
#include "save/persistence/CorePersistenceService.h"
#include "save/persistence/PersistenceService.h"
#include "support/EngineFixture.h"
#include "support/GameServerProcess.h"

namespace backend_testing {

using nlohmann::json;

// A loopback port that was free a moment ago, so that a restarted server
// answers where the client already points.
inline uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

// One game server per suite, started with the suite's config file, a
// database file (so a restart keeps accounts and sessions) and a fixed port;
// a headless engine with the bridge, the dispatcher and core persistence per
// test; information lines on and caught.
class SessionTest : public testing_support::EngineTest {
 protected:
  static void StartServer(const json& config) {
    dir_ = testing_support::MakeTempDir("backend-session");
    WriteConfig(config);
    server_ =
        new testing_support::GameServerProcess({"--config", (dir_ / "config.json").string(), "--db",
                                                (dir_ / "db.sqlite").string(), "--port", std::to_string(FreePort())});
  }
  static void StopServer() {
    delete server_;
    server_ = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static void WriteConfig(const json& config) { std::ofstream(dir_ / "config.json") << config.dump(); }
  // The same server with another config: same port, same accounts.
  static void RestartServer(const json& config) {
    WriteConfig(config);
    server_->Stop();
    server_->Start();
  }
  static testing_support::GameServerProcess& server() { return *server_; }
  // The time and server modules, which every start-up needs.
  static json StartUpModules() {
    return json::array({{{"id", "time"}, {"is_available", true}, {"config", json::object()}},
                        {{"id", "server"}, {"is_available", true}, {"config", json::object()}}});
  }

  void SetUp() override {
    EngineTest::SetUp();
    server().Start();
    server().ClearRequests();
    server().SetClock(std::nullopt);
    Dbg::isLoggable = true;
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    dispatcher = std::make_unique<ThreadDispatcherService>(mono.get());
    dispatcher->OnInit();
    prefs = std::make_unique<PersistenceService>();
    core = std::make_unique<CorePersistenceService>(prefs.get());
    settings.allowInsecureLoopback = true;
    settings.clock = [this] { return clientClock.load(); };
    clientClock = gs::SystemClock();
  }
  void TearDown() override {
    Dbg::isLoggable = false;
    engine().application().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    core.reset();
    prefs.reset();
    dispatcher.reset();
    mono.reset();
    EngineTest::TearDown();
  }

  // Waits without running frames (replies land on the client's thread).
  static bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Frames of the set delta until `done`, at most `frames`.
  bool FramesUntil(const std::function<bool()>& done, int frames = 200) {
    for (int i = 0; i < frames && !done(); ++i) {
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  void SetDelta(double seconds) { backend().SetFrameDelta(seconds); }

  // Recorded requests of that operation.
  static json RequestsOf(const std::string& operation) {
    json out = json::array();
    for (const json& r : server().Requests())
      if (r.at("operation") == operation) out.push_back(r);
    return out;
  }
  // A whole session against the server's test identities: the backend's
  // start-up with its device login, a custom and an e-mail link, refused
  // Game Center and Facebook links, a refresh by the watchdog, a clock
  // request and a logout. Gives every credential it met.
  std::set<std::string> RunFullSession() {
    std::mutex mutex;
    std::set<std::string> secrets = {server().key()};
    auto keep = [&](const gs::SessionPtr& s) {
      std::lock_guard lock(mutex);
      secrets.insert(s->AuthToken());
      secrets.insert(s->RefreshToken());
    };
    {
      backend::BackendService service(mono.get(), nullptr, core.get(), nullptr, dispatcher.get(), server().Params(),
                                      true, false, settings);
      backend::AuthModule& auth = service.GetModule<backend::AuthModule>();
      auth.AddNewSessionHandler([&](gs::SessionPtr s) {
        keep(s);
        return async::Completed();
      });
      auth.OnSessionRefreshed.Subscribe([&](gs::SessionPtr s) {
        keep(s);
        return async::Completed();
      });
      service.OnInit();
      EXPECT_TRUE(WaitFor([&] { return service.IsInitialized(); }));
      const std::string password = "canary-password-" + testing_support::RandomHex(8);
      secrets.insert(password);
      auth.LoginWithCustom("canary-custom-" + testing_support::RandomHex(8)).Wait();
      auth.LoginWithEmail("canary-" + testing_support::RandomHex(8) + "@isles.test", password).Wait();
      GameCenter::SignInInfo center;
      center.SetAll("https://keys.invalid/gc", "1", "canary-signature-wrong",
                    "canary-salt-" + testing_support::RandomHex(8), "canary-player", "org.isles.game");
      secrets.insert(center.Signature);
      secrets.insert(center.Salt);
      EXPECT_ANY_THROW(auth.LinkWithGameCenter(AuthenticationData(AuthenticationProvider::GameCenter,
                                                                  AuthenticationStatus::Success, center))
                           .Wait());
      const std::string fbToken = "fb:canary-" + testing_support::RandomHex(8);
      secrets.insert(fbToken);
      auth.LinkWithFacebook(AuthenticationData(AuthenticationProvider::Facebook, AuthenticationStatus::Success,
                                               FacebookAccessToken{"fb-user", fbToken, 0}))
          .Wait();
      clientClock = auth.GetSession()->ExpireTime() + 1;
      SetDelta(0.25);
      RunFrames(9);
      EXPECT_TRUE(WaitFor([&] { return RequestsOf("session/refresh").size() == 1 && !auth.IsRefreshingSession(); }));
      clientClock = gs::SystemClock();
      service.GetModule<backend::TimeModule>().Reset();
      EXPECT_TRUE(FramesUntil([&] { return service.GetModule<backend::TimeModule>().IsTimeSynced(); }, 20));
      auth.Logout().Wait();
      service.OnDestroy();
    }
    const std::string deviceSecret = core->GetValue(backend::AuthModule::DeviceSecretKey, json("")).get<std::string>();
    EXPECT_EQ(deviceSecret.size(), 32u);
    secrets.insert(deviceSecret);
    return secrets;
  }
  void SetServerNanos(int64_t ns) { server().Control("POST", "/control/clock", {{"now_ns", ns}}); }

  std::unique_ptr<MonoService> mono;
  std::unique_ptr<ThreadDispatcherService> dispatcher;
  std::unique_ptr<PersistenceService> prefs;
  std::unique_ptr<CorePersistenceService> core;
  gs::ClientSettings settings;
  // Unix seconds the client's sessions test their expiry against.
  std::atomic<int64_t> clientClock{0};

 private:
  static inline testing_support::GameServerProcess* server_ = nullptr;
  static inline std::filesystem::path dir_;
};

}  // namespace backend_testing
