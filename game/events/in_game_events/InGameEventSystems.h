#pragma once

#include "ecs/Feature.h"

class Contexts;

// The in-game events' systems in their order: creation, entry, expiry, the
// free-entry reset, the status by date, collection and the return from an
// ended event, then the collect event's exchanges, pieces and cap. An
// entry asked for by the interface is handled before the status changes of
// the same frame.
class InGameEventSystems final : public Feature {
 public:
  explicit InGameEventSystems(Contexts& contexts);
};
