#include "app/startup/StartupStates.h"

#include <string>

#include "app/AppServices.h"
#include "app/Game.h"
#include "app/GameServices.h"
#include "app/settings/CoreSettings.h"
#include "app/startup/AppLoadFunnelEventController.h"
#include "framework/utils/Dbg.h"
#include "game/core/input/InputController.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "save/SaveService.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/SafeArea.h"
#include "ecs/Feature.h"
#include "app/fsm/FSM.h"
#include "app/scenes/ISceneService.h"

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
  AppServices::OnInitialized.Subscribe(engine::Action(this, &InitializeAppServicesStartupState::OnInitialized));
  AppServices::Initialize();
}

void InitializeAppServicesStartupState::OnInitialized() { SendEvent(StartupStateEvent::Success); }

void InitializeAppServicesStartupState::OnExit() {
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
  GameServices::Scene()->LoadScene(
      "UI", [this] { SendEvent(StartupStateEvent::Success); },
      [this](float progress) { CurrentProgression(progress); });
}

void LoadUISceneStartupState::OnExit() { AddLoadFunnelStep("LoadUISceneStartupState"); }

// The configuration files load here once the data loader exists; until then
// the state passes straight on.
void LoadConfigDataStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void LoadConfigDataStartupState::OnExit() { AddLoadFunnelStep("LoadConfigDataStartupState"); }

void LoadSaveDataStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void LoadSaveDataStartupState::OnExit() { AddLoadFunnelStep("LoadSaveDataStartupState"); }

// The player's entities are built here once the save format exists.
void LoadPlayerDataStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void LoadPlayerDataStartupState::OnExit() { AddLoadFunnelStep("LoadPlayerDataStartupState"); }

void StartGameStartupState::OnEnter() {
  engine::GameObject* game = engine::GameObject::Create("_Game");
  game->AddComponent<Game>();
  game->AddComponent<InputController>();
  // Ends the machine: this state's exit and the completion run before the rest.
  SendEvent(StartupStateEvent::Success);
  GameServices::Save()->isGameLaunched = true;
  GameServices::Tutorial()->InitializePanel();
  SafeArea::RefreshSafeArea();
  GameServices::AdsHandler()->SetAdsStatus();
}

void StartGameStartupState::OnExit() { AddLoadFunnelStep("StartGameStartupState"); }

void FailedStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void FailedStartupState::OnExit() { AddLoadFunnelStep("FailedStartupState"); }
