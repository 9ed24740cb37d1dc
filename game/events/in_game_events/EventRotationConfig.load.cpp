#include <stdexcept>
#include <string>

#include "generated/game/events/in_game_events/in_game_events.ecs.h"

// A rotation without events or with periods of no length has no current
// event; refused here rather than dividing by zero every frame.
void LoadEventRotationConfig(EventRotationConfigComponent& component) {
  if (component.nextEventDays <= 0)
    throw std::invalid_argument("nextEventDays must be positive, not " + std::to_string(component.nextEventDays));
  if (component.eventIds.empty()) throw std::invalid_argument("eventIds lists no event");
}
