#pragma once

#include "ecs/Feature.h"

class Contexts;

// Every combat system in its fixed order: targeting and attacks, then the
// projectiles, then the damage of the frame's hits, which every system after
// it sees (deaths, waves, behaviours, item effects, power-ups).
class CombatSystems final : public Feature {
 public:
  explicit CombatSystems(Contexts& contexts);
};
