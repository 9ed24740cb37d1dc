#pragma once

#include "ecs/Feature.h"

class Contexts;

// The visiting magician: its coming after enough orders, and its offer.
class MagicianSystems final : public Feature {
 public:
  explicit MagicianSystems(Contexts& contexts);
};
