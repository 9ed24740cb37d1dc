#pragma once

#include <memory>

#include "ecs/Feature.h"
#include "game/core/move/MoveSystem.h"

class Contexts;

// The level world's systems; the rest come with the level feature.
class LevelSystems final : public Feature {
 public:
  explicit LevelSystems(Contexts& contexts) { Add(std::make_unique<MoveSystem>(contexts)); }
};
