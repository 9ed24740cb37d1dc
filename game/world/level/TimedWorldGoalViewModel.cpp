/*
 * Turns the timer of a timed world goal into the two values the UI binds to. Initialize hangs a
 * listener on the world entity, each report recomputes both values and announces them by property
 * name, and Destroy takes the listener off again.
 */
#include "game/world/level/TimedWorldGoalViewModel.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"

const engine::FieldTable<TimedWorldGoalViewModel>& TimedWorldGoalViewModel::Fields() {
  using T = TimedWorldGoalViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("TimeNormalized", &T::TimeNormalized);
  return table;
}

void TimedWorldGoalViewModel::Initialize(const BindingValue&) {
  // Drops an earlier registration, so initializing again does not listen twice.
  Destroy();
  // The listener sits on the world entity, which lives as long as the level.
  if (GameEntity* world = Contexts::sharedInstance().game().worldEntity()) {
    world->AddAnyTimedWorldGoalListener(static_cast<IAnyTimedWorldGoalListener*>(this));
    world_ = entities::EntityHandle<GameEntity>(world);
  }
}

void TimedWorldGoalViewModel::Destroy() {
  if (GameEntity* world = world_.Get())
    if (world->hasAnyTimedWorldGoalListener())
      world->RemoveAnyTimedWorldGoalListener(static_cast<IAnyTimedWorldGoalListener*>(this));
  world_.Reset();
}

void TimedWorldGoalViewModel::OnAnyTimedWorldGoal(GameEntity*, float timer, float duration, bool) {
  // With a timer of 30 and a duration of 120, the text is made from 90 seconds and the share
  // becomes 0.25. The text's value stops at 0 when the timer runs past the duration.
  remainingTime_ = BoosterOverlay::FormatTimeChars(std::max(0.0, static_cast<double>(duration - timer)), false, 4);
  // A duration of 0 gives a share of 0 instead of a division by zero.
  timeNormalized_ = duration != 0 ? static_cast<double>(timer) / static_cast<double>(duration) : 0;
  OnPropertyChanged("RemainingTime");
  OnPropertyChanged("TimeNormalized");
}
