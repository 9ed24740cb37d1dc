#pragma once

#include "ecs/Feature.h"

class Contexts;
class GameContext;
class MetaContext;

// The fruit-slicing game, in its order: its state, the throws and flights,
// the cuts and the round's end.
class FruitNinjaSystems final : public Feature {
 public:
  explicit FruitNinjaSystems(Contexts& contexts);

  // Developer-console operations. Switch enters the game, making the event's
  // progression entity when there is none; Start begins a round of 30 to 39
  // fruits without paying, on a scene without a round.
  static void Switch(Contexts& contexts);
  static void Start(Contexts& contexts);
};
