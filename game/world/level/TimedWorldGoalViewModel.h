/*
 * Keeps the last reported time in stored values that the getters return; OnAnyTimedWorldGoal
 * refreshes them between Initialize and Destroy.
 */
#pragma once

#include <string>

#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class GameEntity;

// The timed goal's time left, as text and as a share of the whole.
class TimedWorldGoalViewModel final : public ViewModelBase, public IAnyTimedWorldGoalListener {
  ENGINE_REFLECT(TimedWorldGoalViewModel)
  const std::string& RemainingTime() const { return remainingTime_; }
  // The share already elapsed, which rises from 0 as the timer runs.
  double TimeNormalized() const { return timeNormalized_; }

  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void OnAnyTimedWorldGoal(GameEntity* entity, float timer, float duration, bool paused) override;

 private:
  entities::EntityHandle<GameEntity> world_;
  std::string remainingTime_;
  double timeNormalized_ = 0;
};
