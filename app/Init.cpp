/*
 * Takes the app from launch to a running game through a state machine, and shows its progress on
 * the splash screen. Awake sets up the states, transitions and listeners and then starts the
 * machine; from there its events call OnProgression and OnCompleted, and a config failure calls
 * OnStopped. OnDestroy saves and takes the services down in reverse order of their creation.
 */
#include "app/Init.h"

#include <optional>
#include <string>

#include "app/scripting/ScriptFunctionTable.h"
#include "app/startup/AppLoadFunnelEventController.h"
#include "app/startup/StartupStates.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/StartupEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/ui/EventSystem.h"
#include "save/SaveService.h"
#include "screens/splash/SplashScreenViewModel.h"
#include "services/accounts/social/SocialAuthService.h"

namespace {

// The splash shows the term's text; a missing one is reported.
std::optional<std::string> Shown(const std::string& term) {
  // An empty result leaves the fallback to the caller: the progress text shows the term itself,
  // the failure text an empty first line.
  std::optional<std::string> text = LocalizationPackage::GetTranslation(term, /*fixForRTL=*/true);
  if (!text) LocalizationPackage::ReportMissingTerm(term);
  return text;
}

}  // namespace

void Init::Awake() {
  engine::Log::Info("Init");
  KeepOneEventSystem();
  startupError.clear();
  ScriptFunctionTable::RegisterAll();
  gameObject()->AddComponent<AppLoadFunnelEventController>();

  fsm_ = std::make_unique<StartupFSM>();
  fsm_->OnCompleted.Subscribe(engine::Action(this, &Init::OnCompleted));
  fsm_->AddState(StartupState::InitializeApp, std::make_unique<InitializeAppStartupState>(), true);
  fsm_->AddState(StartupState::InitializeAppServices, std::make_unique<InitializeAppServicesStartupState>());
  fsm_->AddState(StartupState::InitializeGameServices, std::make_unique<InitializeGameServicesStartupState>());
  fsm_->AddState(StartupState::LoadUIScene, std::make_unique<LoadUISceneStartupState>());
  // The callback captures this object, so the state must not outlive it.
  fsm_->AddState(StartupState::LoadConfigData,
                 std::make_unique<LoadConfigDataStartupState>([this](const std::string& error) { OnStopped(error); }));
  fsm_->AddState(StartupState::LoadSaveData, std::make_unique<LoadSaveDataStartupState>());
  fsm_->AddState(StartupState::LoadPlayerData, std::make_unique<LoadPlayerDataStartupState>());
  fsm_->AddState(StartupState::StartGame, std::make_unique<StartGameStartupState>());
  fsm_->AddState(StartupState::Failed, std::make_unique<FailedStartupState>());

  // A failure in any state leads to Failed. Success there resumes at InitializeAppServices, so a
  // retry does not repeat InitializeApp.
  fsm_->AddAnyTransition(StartupStateEvent::Fail, StartupState::Failed);
  fsm_->AddTransition(StartupState::Failed, StartupStateEvent::Success, StartupState::InitializeAppServices);
  fsm_->AddTransition(StartupState::InitializeApp, StartupStateEvent::Success, StartupState::InitializeAppServices);
  fsm_->AddTransition(StartupState::InitializeAppServices, StartupStateEvent::Success,
                      StartupState::InitializeGameServices);
  fsm_->AddTransition(StartupState::InitializeGameServices, StartupStateEvent::Success, StartupState::LoadUIScene);
  fsm_->AddTransition(StartupState::LoadUIScene, StartupStateEvent::Success, StartupState::LoadConfigData);
  fsm_->AddTransition(StartupState::LoadConfigData, StartupStateEvent::Success, StartupState::LoadSaveData);
  fsm_->AddTransition(StartupState::LoadSaveData, StartupStateEvent::Success, StartupState::LoadPlayerData);
  fsm_->AddTransition(StartupState::LoadPlayerData, StartupStateEvent::Success, StartupState::StartGame);
  fsm_->AddEndTransition(StartupState::StartGame, StartupStateEvent::Success);

  progression_ = std::make_unique<StartupProgression>(*fsm_);
  // Walks the enum by value, so a state placed between these two is registered too, and the enum's
  // order matters.
  for (int s = static_cast<int>(StartupState::InitializeApp); s <= static_cast<int>(StartupState::StartGame); ++s)
    progression_->RegisterState(static_cast<StartupState>(s));
  progression_->OnProgression.Subscribe(
      engine::Delegate<void(const FSMProgressionEventArgs&)>(this, &Init::OnProgression));

  // Comes last, so no event is raised before its listener is subscribed.
  fsm_->Start();
}

void Init::KeepOneEventSystem() {
  // Another scene already brings UI input (a reload, a scene opened first):
  // two would both claim the pointers.
  for (ui::EventSystem* other : ui::EventSystem::ActiveIn(gameObject()->engine())) {
    if (other->gameObject() == eventSystem.get()) continue;
    if (engine::GameObject* own = eventSystem.get()) gameObject()->engine().Destroy(own);
    // Forgets the destroyed object, so the activation after the loop skips it.
    eventSystem = nullptr;
    break;
  }
  if (engine::GameObject* own = eventSystem.get()) own->SetActive(true);
}

void Init::OnProgression(const FSMProgressionEventArgs& e) {
  SplashScreenViewModel* splash = splashScreen.get();
  if (!splash) return;
  splash->Current(static_cast<double>(e.current));
  splash->Max(static_cast<double>(e.max));
  const char* term = nullptr;
  // The limits are exclusive: 1 shows loading_1, 2 to 4 loading_3, 5 and 6 loading_4, 7 and 8
  // loading_5. From 9 on, the text stays as it was.
  if (e.current < 2)
    term = "UI/init/loading_1";
  else if (e.current < 5)
    term = "UI/init/loading_3";
  else if (e.current < 7)
    term = "UI/init/loading_4";
  else if (e.current < 9)
    term = "UI/init/loading_5";
  if (term) splash->Desc(Shown(term).value_or(term));
}

void Init::OnCompleted() {
  if (SplashScreenViewModel* splash = splashScreen.get()) splash->Close();
  startupError.clear();  // a run started again after a failure got through
  // Set before the event is raised, so its handlers already find the flag true.
  isInitialized = true;
  StartupEvents::InitializationCompleted.Raise();
  AddLoadFunnelStep("InitializationCompleted");
  // Checked after the handlers have run, since the app services may be gone by then.
  if (!AppServices::IsDestroyed()) AppServices::SocialAuth()->ContinueInitialization();
}

void Init::OnStopped(const std::string& error) {
  startupError = error;
  if (SplashScreenViewModel* splash = splashScreen.get())
    splash->Desc(Shown("UI/init/load_failed").value_or("") + "\n" + error);
  // Nobody reads the loading screen of a headless run.
  engine::Engine& engine = engine::Engine::Current();
  if (engine.backend().headless()) engine.Quit();
}

void Init::OnDestroy() {
  StartupEvents::InitializationCompleted.Clear();
  // A startup that stopped early may have no game services, and then there is nothing to save.
  if (GameServices::IsInitialized()) {
    // Saving has to come before Destroy, which takes the save service away.
    GameServices::Save()->SaveAll();
    GameServices::Destroy();
  }
  // Last, because the game services hold pointers to app services.
  AppServices::Destroy();
}
