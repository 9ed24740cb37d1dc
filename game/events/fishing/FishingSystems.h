#pragma once

#include "ecs/Feature.h"

class Contexts;

// The fishing game, in its order: its state, the event's tickets on the home
// island, the round, the steering, the fish and the round's end.
class FishingSystems final : public Feature {
 public:
  explicit FishingSystems(Contexts& contexts);
};
