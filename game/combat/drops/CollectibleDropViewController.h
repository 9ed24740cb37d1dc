#pragma once

#include <cstdint>

#include "game/world/collectibles/CollectibleProductViewController.h"

// The view of a dungeon drop: the picture of its currency or item at a fixed
// height, its collider off while it flies so the hero's pull does not find it
// again.
class CollectibleDropViewController final : public CollectibleProductViewController {
  ENGINE_REFLECT(CollectibleDropViewController)

 protected:
  engine::SpritePtr SpriteOf(const GameEntity& entity) const override;
  int32_t SortingOrderOf(const GameEntity& entity) const override;
};
