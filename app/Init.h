#pragma once

#include <memory>
#include <string>

#include "app/fsm/FSM.h"
#include "app/fsm/FSMProgression.h"
#include "app/startup/StartupState.h"
#include "framework/utils/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

class SplashScreenViewModel;

// The program's entry object in the scene "Init": registers the script
// functions, then runs the start-up states from engine settings to the main
// loop, reporting progress to the splash screen.
class Init final : public engine::Behaviour, public engine::IUnseen {
 public:
  using StartupFSM = FSM<StartupState, StartupStateEvent>;
  using StartupProgression = FSMProgression<StartupState, StartupStateEvent>;

  static bool IsInitialized() { return isInitialized; }
  // Why the last run of the sequence stopped for good; empty while it has
  // not. A headless run then quits at once and exits with an error.
  static const std::string& StartupError() { return startupError; }

  // Set by the scene before the object wakes.
  engine::Ref<SplashScreenViewModel> splashScreen;
  // The scene's own UI input object, inactive until Init keeps it.
  engine::Ref<engine::GameObject> eventSystem;

  void OnProgression(const FSMProgressionEventArgs& e);
  void OnCompleted();
  void OnStopped(const std::string& error);

  StartupFSM& machine() { return *fsm_; }

  // For a run started again in one process (tests, a reload): forget that a
  // sequence ever completed.
  static void ResetForTests() {
    isInitialized = false;
    startupError.clear();
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void KeepOneEventSystem();

  static inline bool isInitialized = false;
  static inline std::string startupError;
  std::unique_ptr<StartupFSM> fsm_;
  std::unique_ptr<StartupProgression> progression_;
};
