#pragma once

#include <cstdint>

#include "app/startup/StartupState.h"

// The start-up states, one class each. Every state records its funnel step
// when it is left.

class InitializeAppStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;
};

class InitializeAppServicesStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;

 private:
  void OnInitialized();
};

class InitializeGameServicesStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;

 private:
  void OnInitialized();
};

class LoadUISceneStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;
};

class LoadConfigDataStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;

  // The state's share of the start-up bar while file `file` of `files` loads.
  static float Progression(int32_t file, int32_t files, float fileProgress) {
    return (static_cast<float>(file) + fileProgress) / static_cast<float>(files);
  }

 private:
  void LoadConfig();
  void OnProgression(int32_t file, int32_t files, float fileProgress);
  void OnLoaded();
};

class LoadSaveDataStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;
};

class LoadPlayerDataStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;
};

class StartGameStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;
};

class FailedStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;
};
