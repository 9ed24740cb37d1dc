/*
 * Declares the tower's view, which gives its base class the group of floating crates and their
 * upper limit, and which listens for crates and boosts from Show until Hide or
 * DeregisterListeners.
 */
#pragma once

#include <cstddef>
#include <string>

#include "game/world/level/WorldBuildingViewController.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "platform/entities/EntityHandle.h"

// The lifeguard tower: busy while fewer sea crates float than the building
// may keep afloat.
class SwimmingBuildingViewController final : public WorldBuildingViewController,
                                             public IAnySeaCrateListener,
                                             public IAnySeaCrateRemovedListener,
                                             public IAnySeaCrateBuildingBoostListener,
                                             public IAnySeaCrateBuildingBoostRemovedListener {
  ENGINE_REFLECT(SwimmingBuildingViewController)
  // Never played.
  std::string buildingClip;

  void Show() override;
  void Hide() override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnAnySeaCrate(GameEntity* entity) override;
  void OnAnySeaCrateRemoved(GameEntity* entity) override;
  // Boosts change nothing on the tower yet.
  void OnAnySeaCrateBuildingBoost(MetaEntity*, float, float) override {}
  void OnAnySeaCrateBuildingBoostRemoved(MetaEntity*) override {}

 protected:
  entities::Group& ProducedGroup() override;
  size_t MaximumProduced() const override;

 private:
  // Removes the listeners and resets both handles, so a repeated call finds nothing left to do.
  void Unregister();

  // The game entity the crate listeners were added to; it is not owned here.
  entities::EntityHandle<GameEntity> listened_;
  // The meta entity carrying the boost listeners; the controller creates it in Show and destroys
  // it in Unregister.
  entities::EntityHandle<MetaEntity> metaListener_;
};
