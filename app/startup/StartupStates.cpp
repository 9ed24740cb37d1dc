/*
 * Takes the application from launch to a running game, one state object at a time. Entering a
 * state starts its work; the state sends Success when that work ends, either at once or from a
 * callback, and leaving it records a funnel step. The configuration and player data states reach
 * into AppServices and GameServices, so both service states have to finish before them. No state
 * here sends Fail: when the configuration cannot be loaded, saving is switched off, the listener
 * is told and no event follows.
 */
#include "app/startup/StartupStates.h"

#include <exception>
#include <optional>
#include <string>

#include "app/Constants.h"
#include "app/Game.h"
#include "app/config/DataService.h"
#include "app/fsm/FSM.h"
#include "app/startup/AppLoadFunnelEventController.h"
#include "core/input/InputController.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IMonoService.h"
#include "framework/services/ISceneService.h"
#include "framework/services/IUserService.h"
#include "framework/settings/CoreSettings.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/combat/dungeons/DungeonExtensions.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "game/player/PlayerDataLoader.h"
#include "game/player/migrations/MigrateExtensions.h"
#include "game/tasks/tutorial/TutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "save/SaveService.h"
#include "services/ads/AdsHandlerService.h"
#include "services/engagement/ab_tests/ICrmService.h"
#include "ui/SafeArea.h"

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new state without a name. A number outside the enum, for example 9 after a cast, leaves the
// switch and gives "Unknown".
const char* ToString(StartupState state) {
  switch (state) {
    case StartupState::InitializeApp: return "InitializeApp";
    case StartupState::InitializeAppServices: return "InitializeAppServices";
    case StartupState::InitializeGameServices: return "InitializeGameServices";
    case StartupState::LoadUIScene: return "LoadUIScene";
    case StartupState::LoadConfigData: return "LoadConfigData";
    case StartupState::LoadSaveData: return "LoadSaveData";
    case StartupState::LoadPlayerData: return "LoadPlayerData";
    case StartupState::StartGame: return "StartGame";
    case StartupState::Failed: return "Failed";
  }
  return "Unknown";
}

const char* ToString(StartupStateEvent e) { return e == StartupStateEvent::Success ? "Success" : "Fail"; }

void InitializeAppStartupState::OnEnter() {
  Dbg::Log("Game Initialization Started");
  engine::Engine& engine = engine::Engine::Current();
  engine::Application& app = engine.application();
  // The settings can be missing; the build number is then logged as empty text.
  const CoreSettings* core = CoreSettings::Instance();
  Dbg::Log("App Name: " + app.productName + " Bundle ID: " + app.identifier + " App Version: " + app.version +
           " BuildNumber: " + (core ? core->buildNumber : std::string()));
  app.targetFrameRate = 60;
  app.multiTouchEnabled = true;
  app.sleepTimeout = engine::kSleepTimeoutNeverSleep;
  SendEvent(StartupStateEvent::Success);
}

void InitializeAppStartupState::OnExit() { AddLoadFunnelStep("InitializeAppStartupState"); }

void InitializeAppServicesStartupState::OnEnter() {
  // Subscribes before Initialize, because a set-up that finishes inside that call would raise the
  // event before a later subscription could hear it.
  AppServices::OnInitialized.Subscribe(engine::Action(this, &InitializeAppServicesStartupState::OnInitialized));
  AppServices::Initialize();
}

void InitializeAppServicesStartupState::OnInitialized() { SendEvent(StartupStateEvent::Success); }

void InitializeAppServicesStartupState::OnExit() {
  // Names the same object and method as the subscription, so that the two match. A handler left
  // behind could send Success from a state the machine has already left.
  AppServices::OnInitialized.Unsubscribe(engine::Action(this, &InitializeAppServicesStartupState::OnInitialized));
  AddLoadFunnelStep("InitializeAppServicesStartupState");
}

void InitializeGameServicesStartupState::OnEnter() {
  GameServices::OnInitialized.Subscribe(engine::Action(this, &InitializeGameServicesStartupState::OnInitialized));
  GameServices::Initialize();
}

void InitializeGameServicesStartupState::OnInitialized() {
  SendEvent(StartupStateEvent::Success);
  Dbg::Log("Initialized Game services");
}

void InitializeGameServicesStartupState::OnExit() {
  GameServices::OnInitialized.Unsubscribe(engine::Action(this, &InitializeGameServicesStartupState::OnInitialized));
  AddLoadFunnelStep("InitializeGameServicesStartupState");
}

void LoadUISceneStartupState::OnEnter() {
  // The callbacks hold this state by pointer, so it has to stay alive until the scene has loaded.
  GameServices::Scene()->LoadScene(
      "UI", [this] { SendEvent(StartupStateEvent::Success); },
      [this](float progress) { CurrentProgression(progress); });
}

void LoadUISceneStartupState::OnExit() { AddLoadFunnelStep("LoadUISceneStartupState"); }

void LoadConfigDataStartupState::OnEnter() {
  if (!AppServices::UserService()->IsNewInstall()) {
    LoadConfig();
    return;
  }
  // A new install asks for its test assignments first; a failed sync only
  // means loading without fresh ones.
  Json userData = Json::object();
  userData["is_first_install"] = true;
  userData["app_version"] = engine::Engine::Current().application().version;
  userData["app_version_numeric"] = Constants::App::GetNumericAppVersion();
  // The reply and the exception are both ignored here: LoadConfig reads the assignments from
  // CrmService itself, so success and failure take the same path.
  AppServices::CrmService()->SyncUsersAbtests([this](const ListAbtestsByParticipantRes&) { LoadConfig(); },
                                              [this](const std::exception&) { LoadConfig(); }, userData, std::nullopt);
}

// Gathers the variant keys of the data tests, hooks the plant image rewrite into the loader, then
// starts the load. The list has two empty forms: absent when no test is marked as a data test,
// present but empty when the marked tests give no usable key.
void LoadConfigDataStartupState::LoadConfig() {
  std::optional<std::vector<std::string>> variants;
  for (const auto& [key, participation] : AppServices::CrmService()->GetTests()) {
    const Json& data = participation.abtest.Data;
    // The key is checked with contains first, because reading a missing key of a const JSON object
    // is not allowed. Only the JSON value true passes; the text "true" does not.
    if (!data.is_object() || !data.contains("data-test") || data["data-test"] != true) continue;
    if (!variants) variants.emplace();
    if (!participation.variant) continue;
    const Json& variant = participation.variant->Data;
    if (variant.is_object() && variant.contains("variant-key") && variant["variant-key"].is_string())
      variants->push_back(variant["variant-key"].get<std::string>());
  }
  std::string list = "null";
  if (variants) {
    list.clear();
    // Keys "a" and "b" give "a,b"; an absent list stays "null" and an empty one gives an empty
    // text.
    for (size_t i = 0; i < variants->size(); ++i) list += (i ? "," : "") + (*variants)[i];
  }
  Dbg::Log("Variant List: " + list);

  // Plant sprites live in one folder per sorting order.
  auto plantImages = [](const std::vector<ConfigEntity*>& entities) {
    // Edits the image text in place: with sorting order 3, "Plants/rose" becomes "Plants3/rose". A
    // second pass over the same entity would make it "Plants33/rose", so the rewrite must run once
    // per loaded entity.
    for (ConfigEntity* entity : entities) {
      if (!entity->hasInfo() || !entity->hasPlantConfig() || entity->info().image.empty()) continue;
      std::string& image = entity->info().image;
      const std::string replacement = "Plants" + std::to_string(entity->plantConfig().sortingOrder);
      // The search goes on after the inserted text, since the replacement itself starts with
      // "Plants" and would otherwise be found again without end.
      for (size_t at = image.find("Plants"); at != std::string::npos;
           at = image.find("Plants", at + replacement.size()))
        image.replace(at, 6, replacement);
    }
  };
  ConfigDataLoader* loader = GameServices::Data()->GetConfigDataLoader();
  // Registered before LoadConfig is called below, so the rewrite is in place when these files
  // arrive.
  for (const char* file : {"Plants", "AutoEvent/AutoEventPlants", "DovrinFarmEventPlants"})
    loader->RegisterPostLoadMethod(file, plantImages);
  GameServices::Data()->LoadConfig(
      [this](int32_t file, int32_t files, float progress) { OnProgression(file, files, progress); },
      [this] { OnLoaded(); }, std::move(variants), [this](const std::string& error) { OnFailed(error); });
}

void LoadConfigDataStartupState::OnProgression(int32_t file, int32_t files, float fileProgress) {
  // The formula takes the file number as counted from 0: file 2 of 4, half loaded, gives (2 + 0.5)
  // / 4 = 0.625.
  CurrentProgression(Progression(file, files, fileProgress));
}

void LoadConfigDataStartupState::OnLoaded() {
  try {
    // An exception from either pool check takes the same path as a failed load.
    DungeonExtensions::CheckLastLevelPool(Contexts::sharedInstance().config());
    PlinkoExtensions::CheckStagePools(Contexts::sharedInstance().config());
  } catch (const std::exception& e) {
    OnFailed(e.what());
    return;
  }
  // Sent outside the try block, so an exception thrown while the machine moves on is not taken for
  // a configuration error.
  SendEvent(StartupStateEvent::Success);
}

// Start-up stays here. Nothing of this run is saved: a save with part of the
// configuration missing would drop every record the missing part defines.
void LoadConfigDataStartupState::OnFailed(const std::string& error) {
  // Saving goes off first, so it is already off whatever the listener does.
  GameServices::Save()->DisableSaving();
  if (onStopped) onStopped(error);
}

void LoadConfigDataStartupState::OnExit() { AddLoadFunnelStep("LoadConfigDataStartupState"); }

// Has no work of its own and passes straight on; its exit still records a funnel step.
void LoadSaveDataStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void LoadSaveDataStartupState::OnExit() { AddLoadFunnelStep("LoadSaveDataStartupState"); }

void LoadPlayerDataStartupState::OnEnter() {
  SaveService& save = *GameServices::Save();
  // A tutorial that is off runs no lesson the load must make room for: every
  // flow counts as passed, so a tool the player put on stays on.
  PlayerDataLoader loader(Contexts::sharedInstance(), save, [](const std::string& flow) {
    const TutorialService* tutorial = GameServices::Tutorial();
    return !tutorial->IsEnabled() || tutorial->IsFlowCompleted(flow);
  });
  // A tutorial record that did not read starts from what the player's
  // progress shows done, not from the first flow.
  if (loader.Load() && save.WasSetAside(TutorialPersistency::kKey))
    GameServices::Tutorial()->CompleteFlows(
        MigrateExtensions::TutorialFlowsOfUnlockedFeatures(Contexts::sharedInstance().meta()));
  // Taken after the load, so the time the load used counts towards the launch time that
  // SuccessDelay judges. When no delay comes back, OnLoaded runs inside this call.
  const double seconds = engine::GetTime().realtimeSinceStartup;
  Dbg::Log("Player data loaded " + std::to_string(seconds) + " s after launch");
  if (std::optional<float> delay = PlayerDataLoader::SuccessDelay(seconds))
    AppServices::Mono()->DelayedCall(*delay, engine::Action(this, &LoadPlayerDataStartupState::OnLoaded));
  else
    OnLoaded();
}

void LoadPlayerDataStartupState::OnLoaded() { SendEvent(StartupStateEvent::Success); }

void LoadPlayerDataStartupState::OnExit() { AddLoadFunnelStep("LoadPlayerDataStartupState"); }

void StartGameStartupState::OnEnter() {
  // The camera entity takes the main camera when the systems start.
  engine::Camera::EnsureMain();
  engine::GameObject* game = engine::GameObject::Create("_Game");
  game->AddComponent<Game>();
  game->AddComponent<InputController>();
  // Ends the machine: this state's exit and the completion run before the rest.
  SendEvent(StartupStateEvent::Success);
  // Set after the event, so the state's exit and the completion still run with the flag as it was
  // before.
  GameServices::Save()->isGameLaunched = true;
  GameServices::Tutorial()->InitializePanel();
  SafeArea::RefreshSafeArea();
  GameServices::AdsHandler()->SetAdsStatus();
}

void StartGameStartupState::OnExit() { AddLoadFunnelStep("StartGameStartupState"); }

// Does nothing but send Success, which here says that the state is finished, not that start-up
// worked.
void FailedStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void FailedStartupState::OnExit() { AddLoadFunnelStep("FailedStartupState"); }
