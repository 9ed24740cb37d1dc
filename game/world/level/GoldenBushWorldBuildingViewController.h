#pragma once

#include <cstddef>

#include "game/world/level/WorldBuildingViewController.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "platform/entities/EntityHandle.h"

// The golden-bush building: busy while fewer golden seeds stand than the
// level row allows.
class GoldenBushWorldBuildingViewController final : public WorldBuildingViewController,
                                                    public IAnySpawningGoldenBushesListener,
                                                    public IAnyGoldenSeedRemovedListener {
  ENGINE_REFLECT(GoldenBushWorldBuildingViewController)
  void Show() override;
  void Hide() override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnAnySpawningGoldenBushes(GameEntity* entity) override;
  void OnAnyGoldenSeedRemoved(GameEntity* entity) override;

 protected:
  entities::Group& ProducedGroup() override;
  // Without a level row in force nothing grows, so the building stays idle.
  size_t MaximumProduced() const override;

 private:
  void Unregister();

  entities::EntityHandle<GameEntity> listened_;
};
