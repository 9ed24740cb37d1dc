#pragma once

// Both composition roots over the local services on loopback, as the game
// starts them from a services file, and the UI scene from its file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/cloud/server/CloudServer.h"
#include "save/SaveService.h"
#include "screens/SceneTypes.h"
#include "services/SdkTestSupport.h"
#include "support/LocalServer.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace cloud_testing {

class GameOverCloudTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    loggable = Dbg::isLoggable;
    Dbg::isLoggable = true;
    const std::filesystem::path services = dataDir() / "services.json";
    Json named = Services();
    named["cloud"] = {{"url", cloud.url()}, {"api_key", cloud.key()}};
    std::ofstream(services) << named.dump();
    LocalServices::Shutdown();  // an earlier start in this process built its clients without a file
    LocalServices::Configure(services);
    ScriptFunctionTable::RegisterAll();
    AppServices::Initialize();
    RunFrames(2);
    GameServices::Initialize();
    GameServices::Save()->SetGameLaunched(true);
    BeforeScene();
    if (!contexts.meta().hasStats()) contexts.meta().SetStats(StatsData{});
    format = InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
  }
  void TearDown() override {
    for (const std::string& id : openable) layer->Hide(id);
    RunFrames(30);
    BeforeDestroy();
    GameServices::Destroy();
    AppServices::Destroy();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    Dbg::isLoggable = loggable;
    ServicesTest::TearDown();
  }
  // The other services the file names beside the cloud.
  virtual Json Services() { return Json::object(); }
  // Once the roots run, before the UI scene loads.
  virtual void BeforeScene() {}
  // Once the popups are hidden, before the roots go.
  virtual void BeforeDestroy() {}

  // Frames and client completions until the condition holds.
  bool Until(const std::function<bool()>& done, double seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      RunFrames(1);
      main.Drain();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  LocalServer<cloud_server::CloudServer> cloud;
  services_testing::MainThread main;
  std::shared_ptr<engine::SceneFormat> format;
  Contexts& contexts = Contexts::sharedInstance();
  UIPopupLayer* layer = nullptr;
  // The popups a case may leave open.
  std::vector<std::string> openable;
  bool loggable = false;
};

}  // namespace cloud_testing
