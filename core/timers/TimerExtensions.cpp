/*
 * Keeps an entity's running timers in its timer component, keyed by id. The component is created
 * with the first timer, and a query or removal on an entity without one does nothing.
 */
#include "core/timers/TimerExtensions.h"

#include <stdexcept>

#include "generated/GameEntity.h"
#include "generated/core/timers/timers.ecs.h"

namespace TimerExtensions {

void AddTimer(GameEntity& entity, const std::string& id, float duration, bool offline, const TimerSkipData& skipData,
              float startingDuration) {
  if (!entity.hasTimer()) entity.AddTimer({}, {});
  TimerData timer{startingDuration, duration, offline, skipData};
  // The insert refuses an id that is present, so the running timer keeps its progress when this
  // throws.
  if (!entity.timer().activeTimers.insert(id, std::move(timer)))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
}

bool HasTimer(const GameEntity& entity, const std::string& id) {
  return entity.hasTimer() && entity.timer().activeTimers.contains(id);
}

void RemoveTimer(GameEntity& entity, const std::string& id) {
  if (entity.hasTimer()) entity.timer().activeTimers.erase(id);
}

}  // namespace TimerExtensions
