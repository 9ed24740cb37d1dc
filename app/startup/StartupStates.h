#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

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

// Start-up cannot go on; the reason, for the loading screen.
using StartupStopped = std::function<void(const std::string& error)>;

class LoadConfigDataStartupState final : public StartupFSMState {
 public:
  explicit LoadConfigDataStartupState(StartupStopped onStopped = nullptr) : onStopped(std::move(onStopped)) {}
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
  void OnFailed(const std::string& error);

  StartupStopped onStopped;
};

class LoadSaveDataStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;
};

// Builds the player's entities; a start that got here very quickly waits a
// moment before going on.
class LoadPlayerDataStartupState final : public StartupFSMState {
 public:
  void OnEnter() override;
  void OnExit() override;

 private:
  void OnLoaded();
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
