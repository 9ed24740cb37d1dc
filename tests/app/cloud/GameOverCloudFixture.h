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
#include "screens/popups/GenericPopup.h"
#include "services/SdkTestSupport.h"
#include "support/LocalServer.h"
#include "ui/popups/GenericPopupProperties.h"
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
    if (!withUi) return;
    if (!contexts.meta().hasStats()) contexts.meta().SetStats(StatsData{});
    format = InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
  }
  void TearDown() override {
    HidePopups(openable);
    BeforeDestroy();
    GameServices::Destroy();
    AppServices::Destroy();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    Dbg::isLoggable = loggable;
    ServicesTest::TearDown();
  }
  // The other services the file names beside the cloud; a server that
  // reads the settings starts here, after they were reset.
  virtual Json Services() { return Json::object(); }
  // Once the roots run, before the UI scene loads.
  virtual void BeforeScene() {}
  // Once the popups are hidden, before the roots go.
  virtual void BeforeDestroy() {}

  void HidePopups(const std::vector<std::string>& ids) {
    if (layer == nullptr) return;
    for (const std::string& id : ids) layer->Hide(id);
    RunFrames(30);
  }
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
  // What the generic popup shows now: its title, text and each button's
  // label (its one standard button's without a row); empty while it is closed.
  std::vector<std::string> Message() {
    UIBase* frame = layer->IsActive("generic_popup") ? layer->Find("generic_popup") : nullptr;
    auto* generic = frame != nullptr ? dynamic_cast<GenericPopup*>(frame) : nullptr;
    if (generic == nullptr || generic->CurrentProperties() == nullptr) return {};
    const GenericPopupProperties& p = *generic->CurrentProperties();
    std::vector<std::string> shown = {p.title, p.text};
    if (!p.buttons) shown.push_back(p.buttonText);
    if (p.buttons)
      for (const auto& button : *p.buttons) shown.push_back(button.text);
    return shown;
  }

  LocalServer<cloud_server::CloudServer> cloud;
  services_testing::MainThread main;
  std::shared_ptr<engine::SceneFormat> format;
  Contexts& contexts = Contexts::sharedInstance();
  UIPopupLayer* layer = nullptr;
  // The popups a case may leave open.
  std::vector<std::string> openable;
  // False: the roots alone, without the UI scene.
  bool withUi = true;
  bool loggable = false;
};

}  // namespace cloud_testing
