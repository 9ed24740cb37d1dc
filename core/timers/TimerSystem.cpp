/*
 * Each frame, Execute adds the frame's delta to the active timers of the unblocked entities and
 * moves finished ones to the expired map; Cleanup later empties that map. Between the two, other
 * systems can see what expired. Listeners run in the middle of the walk and may change the same
 * component, so entries are looked up again by id instead of being held.
 */
#include "core/timers/TimerSystem.h"

#include <utility>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/timers/timers.ecs.h"
#include "platform/entities/Group.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/utils/TimeHelper.h"

namespace {

void Notify(GameEntity& entity) {
  TimerComponent& timer = entity.timer();
  entity.ReplaceTimer(std::move(timer.activeTimers), std::move(timer.expiredTimers));
}

}  // namespace

TimerSystem::TimerSystem(Contexts& contexts) : TimerSystem(contexts, GameServices::Time()) {}

TimerSystem::TimerSystem(Contexts& contexts, ITimeService* time)
    : group_(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Timer()).NoneOf(GameMatcher::Blocked()))),
      time_(time) {
  SetIdleWhenGroupEmpty(group_);
  SetCleansGroup(group_);
}

TimerSystem::~TimerSystem() = default;

void TimerSystem::Execute() {
  if (group_.count() == 0) return;
  const float delta = time_->DeltaTime();
  for (GameEntity* entity : group_.GetEntities(entities_)) {
    // The ids are copied first: an expiry changes the map being walked.
    keys_.clear();
    for (const auto& entry : entity->timer().activeTimers) keys_.push_back(entry.first);
    for (size_t i = 0; i < keys_.size(); ++i) {
      // A listener of an earlier key may have removed the whole component, or just this timer,
      // which the lookup below covers.
      if (!entity->hasTimer()) break;
      auto found = entity->timer().activeTimers.find(keys_[i]);
      if (found == entity->timer().activeTimers.end()) continue;
      TimerData& timer = found->second;
      const float old = timer.current;
      timer.current += delta;
      if (TimeHelper::IsSecondChanged(old, timer.current)) Notify(*entity);
      // Looked up again because Notify moves the maps out and back in, and its listeners may have
      // changed them.
      TimerData& current = entity->timer().activeTimers.at(keys_[i]);
      // Strictly greater: with a duration of 5, a timer at exactly 5.0 stays active until the next
      // advance.
      if (current.current > current.duration) {
        TimerComponent& component = entity->timer();
        // Copy before erasing, since `current` refers into the active map.
        component.expiredTimers.insert_or_assign(keys_[i], current);
        component.activeTimers.erase(keys_[i]);
        Notify(*entity);
      }
    }
  }
}

void TimerSystem::Cleanup() {
  for (GameEntity* entity : group_.GetEntities(entities_)) {
    TimerComponent& timer = entity->timer();
    timer.expiredTimers.clear();
    if (timer.activeTimers.empty()) entity->RemoveTimer();
  }
}
