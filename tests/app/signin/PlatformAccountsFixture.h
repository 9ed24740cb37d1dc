#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/signin/Device.h"
#include "platform/signin/GamesPlatform.h"
#include "platform/signin/server/PlatformServer.h"
#include "services/SdkTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace signin_testing {

// The device's platform accounts over the real platform stand-in on
// loopback, in an engine with a set clock; the clients' results run when the
// test drains the main queue.
class PlatformAccountsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loggable_ = Dbg::isLoggable;
    Dbg::isLoggable = true;
    server->EnableTestHooks(true);
    signin::GamesPlatform::Reset();
    UseDevice("ada", "Ada Lovelace");
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    RunFrames(1);  // the bridge's object hears pauses once it has started
  }
  void TearDown() override {
    SettleQuiet();
    signin::GamesPlatform::Reset();
    signin::ConfigureDevice({});
    Dbg::isLoggable = loggable_;
    EngineTest::TearDown();
  }

 public:  // the cases' tables arrange through these
  void UseDevice(const std::string& platformAccount, const std::string& socialAccount) {
    signin::DeviceSettings device;
    device.url = server.url();
    device.key = server.key();
    device.poster = main.poster();
    device.platformAccount = platformAccount;
    device.socialAccount = socialAccount;
    device.timeoutSeconds = 5;
    signin::ConfigureDevice(std::move(device));
  }
  void SetReachable(bool reachable) {
    engine().application().internetReachability = reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : engine::NetworkReachability::NotReachable;
  }
  void Resume() {
    engine().SendPause(true);
    engine().SendPause(false);
  }

  // Drains the main queue and runs frames until the condition holds; false when it never did.
  bool Settle(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(services_testing::kPatience);
    while (std::chrono::steady_clock::now() < until) {
      main.Drain();
      RunFrames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Drains until nothing more comes for a while: the calls in flight ended.
  void SettleQuiet() {
    for (int idle = 0; idle < 60;) {
      idle = main.Drain() > 0 ? 0 : idle + 1;
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  LocalServer<signin_server::PlatformServer> server;
  services_testing::MainThread main;
  std::unique_ptr<MonoService> mono;

 private:
  bool loggable_ = false;
};

}  // namespace signin_testing
