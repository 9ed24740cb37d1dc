#pragma once

#include "game/world/level/WorldBuildingCreatorSystem.h"

// Puts the golden-bush building on slot 0 of the main island once the
// feature is unlocked. Unlocked in this very frame, the hero is brought to it.
class CreateGoldenBushBuildingSystem final : public WorldBuildingCreatorSystem {
 public:
  static constexpr const char* kUniqueId = "dv_building_goldenbush";
  static constexpr const char* kPrefab = "Prefabs/Buildings/GoldenBush";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/GoldenBushWorldBuildingContextUI";

  using WorldBuildingCreatorSystem::WorldBuildingCreatorSystem;

 protected:
  void Create(bool unlockedNow) override;
};
