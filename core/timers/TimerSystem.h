#pragma once

#include <string>
#include <vector>

#include "platform/entities/ICleanupSystem.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameEntity;
class ITimeService;
namespace entities {
class Group;
}

// Advances the timers of every entity that is not blocked by the scaled
// frame time. The component is replaced, so listeners run, when a timer
// crosses a whole second and when it expires; an expired timer stays in
// expiredTimers until this frame's cleanup, which also drops a component
// left without active timers.
class TimerSystem final : public entities::IExecuteSystem, public entities::ICleanupSystem {
 public:
  // Takes the time service of the game services.
  explicit TimerSystem(Contexts& contexts);
  TimerSystem(Contexts& contexts, ITimeService* time);
  ~TimerSystem() override;

  void Execute() override;
  void Cleanup() override;

 private:
  entities::Group& group_;
  ITimeService* time_;
  // Reused every frame, so a frame of timers allocates nothing once warm.
  std::vector<GameEntity*> entities_;
  std::vector<std::string> keys_;
};
