#pragma once

#include <memory>

#include "app/fsm/FSM.h"
#include "app/fsm/FSMProgression.h"
#include "app/startup/StartupState.h"
#include "framework/utils/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

class SplashScreenViewModel;

// The program's entry object in the scene "Init": registers the script
// functions, then runs the start-up states from engine settings to the main
// loop, reporting progress to the splash screen.
class Init final : public engine::Behaviour {
 public:
  using StartupFSM = FSM<StartupState, StartupStateEvent>;
  using StartupProgression = FSMProgression<StartupState, StartupStateEvent>;

  // Raised once per run of the start-up sequence, when it completes.
  static inline Event<> InitializationCompleted;
  static bool IsInitialized() { return isInitialized; }

  // Set by the scene before the object wakes.
  engine::Ref<SplashScreenViewModel> splashScreen;
  // The scene's own UI input object, inactive until Init keeps it.
  engine::Ref<engine::GameObject> eventSystem;

  void OnProgression(const FSMProgressionEventArgs& e);
  void OnCompleted();

  StartupFSM& machine() { return *fsm_; }

  // For a run started again in one process (tests, a reload): forget that a
  // sequence ever completed.
  static void ResetForTests() { isInitialized = false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void KeepOneEventSystem();

  static inline bool isInitialized = false;
  std::unique_ptr<StartupFSM> fsm_;
  std::unique_ptr<StartupProgression> progression_;
};
