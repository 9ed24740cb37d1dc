#pragma once

#include "game/world/level/WorldBuildingContextUIObject.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"

// The golden-bush building's widget; it also looks again whenever golden
// seeds grow.
class GoldenBushWorldBuildingContextUIObject final : public WorldBuildingContextUIObject,
                                                     public IAnySpawningGoldenBushesListener {
  ENGINE_REFLECT(GoldenBushWorldBuildingContextUIObject)
  void OnShow() override;
  void OnHide() override;
  void OnAnySpawningGoldenBushes(GameEntity* entity) override;

 private:
  void Unregister();

  entities::EntityHandle<GameEntity> listened_;
};
