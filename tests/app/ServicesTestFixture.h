#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/AbstractService.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IService.h"
#include "framework/services/ServiceLocator.h"
#include "framework/settings/CoreSettings.h"
#include "framework/utils/TypeName.h"
#include "platform/engine/Audio.h"
#include "services/ads/ads_service/AdsSettings.h"
#include "services/ads/analytics/AnalyticsSettings.h"
#include "services/ads/attribution/DeepLinkSettings.h"
#include "services/engagement/invites/InviteSettings.h"
#include "services/engagement/privacy/GdprSettings.h"
#include "support/EngineFixture.h"

namespace testing_support {

// Records every sound the speakers are asked to start.
struct RecordingSpeakers final : engine::AudioOutput {
  std::vector<std::string> clips;
  void Start(uint64_t, const engine::AudioClip& clip, float, bool, float) override { clips.push_back(clip.path); }
  void SetVolume(uint64_t, float) override {}
  void SetPaused(uint64_t, bool) override {}
  void Stop(uint64_t) override {}
};

// A headless engine with both composition roots, the shared contexts and
// every settings cache reset around each test.
class ServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    EngineTest::TearDown();
  }

  static void ResetSettings() {
    CoreSettings::ResetInstance();
    AdsSettings::ResetInstance();
    AnalyticsSettings::ResetInstance();
    DeepLinkSettings::ResetInstance();
    GdprSettings::ResetInstance();
    InviteSettings::ResetInstance();
  }

  // Points the resources at a fresh folder holding only `files` (name
  // without extension to JSON text).
  std::filesystem::path UseResources(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::filesystem::path dir = dataDir() / "resources";
    std::filesystem::create_directories(dir);
    for (const auto& [name, text] : files) std::ofstream(dir / (name + ".json")) << text;
    engine().resources().SetRoot(dir);
    ResetSettings();
    return dir;
  }

  static std::vector<std::string> Names(const std::vector<IService*>& services) {
    std::vector<std::string> names;
    for (IService* s : services) names.push_back(SimpleTypeName(typeid(*s)));
    return names;
  }

  // Runs `destroy` and returns the class names of the locator's services in
  // the order they reached DESTROYED, as seen by spies put before, between
  // and after them in the locator's live list.
  static std::vector<std::string> DestroyOrder(ServiceLocator& locator, const std::function<void()>& destroy) {
    struct Spy final : AbstractService {
      std::function<void()> seen;
      void OnDestroy() override { seen(); }
    };
    const std::vector<IService*> services = locator.GetServices();
    std::vector<bool> destroyed(services.size(), false);
    std::vector<std::string> order;
    auto look = [&] {
      for (size_t i = 0; i < services.size(); ++i) {
        IService& service = *services[i];
        if (!destroyed[i] && service.GetStatus() == ServiceStatus::DESTROYED) {
          destroyed[i] = true;
          order.push_back(SimpleTypeName(typeid(service)));
        }
      }
    };
    std::vector<std::unique_ptr<Spy>> spies;
    std::vector<IService*>& live = locator.GetServices();
    for (size_t i = 0; i <= services.size(); ++i) {
      spies.push_back(std::make_unique<Spy>());
      spies.back()->seen = look;
      live.insert(live.begin() + static_cast<std::ptrdiff_t>(2 * i), spies.back().get());
    }
    destroy();
    return order;
  }

 private:
 public:
  // Destroys both composition roots, forgets their listeners and settings,
  // and empties the shared contexts the game's entities live in.
  static void Reset() {
    GameServices::Destroy();
    AppServices::Destroy();
    AppServices::OnInitialized.Clear();
    AppServices::OnDestroyed.Clear();
    GameServices::OnInitialized.Clear();
    GameServices::OnDestroyed.Clear();
    ResetSettings();
    Contexts::sharedInstance().Reset();
  }
};

}  // namespace testing_support
