#pragma once

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;
class GameContext;

namespace entities {
class Group;
}  // namespace entities

// Counts the time of the timed goals that are not held, telling listeners
// once a second, and meets a goal once its time has run past its duration.
class TimedWorldGoalSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  explicit TimedWorldGoalSystem(Contexts& contexts);

  void Initialize() override {}
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group& goals_;
};
