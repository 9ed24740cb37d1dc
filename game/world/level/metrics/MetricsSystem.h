#pragma once

#include <cstdint>
#include <functional>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;
class GameContext;
class IMonoService;

// Keeps the level session's frame rate and play time, and restarts its
// counters when a resume finds a newer analytics session.
class MetricsSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  // The session index comes from the analytics service.
  explicit MetricsSystem(Contexts& contexts);
  MetricsSystem(Contexts& contexts, std::function<int32_t()> sessionIndex);
  // Stops listening for pauses, so a later resume never reaches a system
  // that is gone.
  ~MetricsSystem() override;
  MetricsSystem(const MetricsSystem&) = delete;
  MetricsSystem& operator=(const MetricsSystem&) = delete;

  // Registers the pause listener with the engine-loop bridge, when it runs.
  void Initialize() override;
  void Execute() override;
  void OnPause(bool paused);

 private:
  GameContext& game_;
  std::function<int32_t()> sessionIndex_;
  IMonoService* mono_ = nullptr;
};
