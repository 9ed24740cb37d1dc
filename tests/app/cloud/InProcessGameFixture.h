#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/Init.h"
#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "screens/SceneTypes.h"

namespace cloud_testing {

// The whole game started in this process, from its start-up scene, over the
// engine's data folder and the services file the built game reads too.
class InProcessGameTest : public testing_support::ServicesTest {
 protected:
  void TearDown() override {
    engine().scenes().DestroyAll();
    StartupEvents::InitializationCompleted.Clear();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    LocalServices::SetDeviceAccounts("", "");
    Dbg::isLoggable = false;
    ServicesTest::TearDown();
  }
  std::filesystem::path servicesFile() const { return dataDir() / "services.json"; }
  void WriteServices(const Json& named) { std::ofstream(servicesFile()) << named.dump(); }
  // A fresh start of this process over the services file, up to the game's
  // own object.
  void StartGame() {
    Dbg::isLoggable = true;
    LocalServices::Shutdown();
    LocalServices::Configure(servicesFile());
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
    RegisterStartupScenes(engine().scenes());
    InstallSceneFiles(engine::Current());
    ASSERT_NE(engine().scenes().Load("Init"), nullptr);
    ASSERT_TRUE(Frames([&] { return engine().Find("_Game") != nullptr; }, 240));
  }
  // Runs frames until the condition holds; false when it never did.
  bool Frames(const std::function<bool()>& done, int frames = 3000) {
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

}  // namespace cloud_testing
