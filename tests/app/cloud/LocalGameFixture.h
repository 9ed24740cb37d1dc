#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "save/SaveService.h"
#include "screens/SceneTypes.h"
#include "screens/popups/GenericPopup.h"
#include "services/SdkTestSupport.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace cloud_testing {

// Both composition roots over the local stand-ins a services file names, the
// UI scene from its file, and the game's lines logged.
class LocalGameTest : public testing_support::ServicesTest {
 protected:
  // `services` is the services file's JSON; `beforeUi` runs once the game's
  // services are up, before the UI scene loads.
  void StartGame(const Json& services, const std::function<void()>& beforeUi = nullptr) {
    loggable_ = Dbg::isLoggable;
    Dbg::isLoggable = true;
    const std::filesystem::path file = dataDir() / "services.json";
    std::ofstream(file) << services.dump();
    LocalServices::Shutdown();  // an earlier start in this process built its clients without a file
    LocalServices::Configure(file);
    ScriptFunctionTable::RegisterAll();
    AppServices::Initialize();
    RunFrames(2);
    GameServices::Initialize();
    GameServices::Save()->SetGameLaunched(true);
    if (beforeUi) beforeUi();
    format = InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
  }
  void HidePopups(std::initializer_list<const char*> ids) {
    if (layer == nullptr) return;
    for (const char* id : ids) layer->Hide(id);
    RunFrames(30);
  }
  void StopGame() {
    GameServices::Destroy();
    AppServices::Destroy();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    Dbg::isLoggable = loggable_;
  }

  // Frames and the main thread's queue until the condition holds; false when
  // it never did.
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

  services_testing::MainThread main;
  std::shared_ptr<engine::SceneFormat> format;
  UIPopupLayer* layer = nullptr;

 private:
  bool loggable_ = false;
};

}  // namespace cloud_testing
