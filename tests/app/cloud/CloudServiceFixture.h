#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "services/SdkTestSupport.h"
#include "services/accounts/firebase/FirebaseService.h"
#include "services/accounts/remote_config/RemoteConfigService.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace cloud_testing {

inline std::filesystem::path ProjectFile() {
  const char* resources = std::getenv("ISLES_RESOURCE_DIR");
  return std::filesystem::path(resources != nullptr ? resources : "resources") / "google-services.json";
}

// The framework's cloud services over the real cloud server on loopback,
// in an engine with a set clock and a data folder.
class CloudServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loggable_ = Dbg::isLoggable;
    Dbg::isLoggable = true;
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    RunFrames(1);  // the bridge's object hears pauses once it has started
  }
  void TearDown() override {
    StopServices();
    Dbg::isLoggable = loggable_;
    EngineTest::TearDown();
  }

  // Builds the client, readiness and remote configuration as the start-up does.
  virtual void StartServices() {
    cloud::CloudSettings settings{server.url(), server.key(), ProjectFile(), main.poster()};
    settings.timeoutSeconds = 5;
    client = std::make_unique<cloud::CloudClient>(std::move(settings));
    firebase = std::make_unique<FirebaseService>(client.get());
    remoteConfig = std::make_unique<RemoteConfigService>(mono.get(), firebase.get());
    remoteConfig->OnInit();
  }
  virtual void StopServices() {
    if (remoteConfig) remoteConfig->OnDestroy();
    remoteConfig.reset();
    firebase.reset();
    client.reset();
    main.Drain();
  }

  // Drains the main queue until the condition holds; false when it never did.
  bool Settle(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      main.Drain();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Drains until nothing more comes for a while: the calls in flight ended.
  void SettleQuiet() {
    for (int idle = 0; idle < 100;) {
      idle = main.Drain() > 0 ? 0 : idle + 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  LocalServer<cloud_server::CloudServer> server;
  services_testing::MainThread main;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<cloud::CloudClient> client;
  std::unique_ptr<FirebaseService> firebase;
  std::unique_ptr<RemoteConfigService> remoteConfig;

 private:
  bool loggable_ = false;
};

}  // namespace cloud_testing
