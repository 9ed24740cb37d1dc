#pragma once

#include "game/world/level/WorldBuildingCreatorSystem.h"

// Puts the lifeguard tower on slot 1 of the main island once "SeaCrate" is
// unlocked. Unlocked in this very frame, the hero is brought to it.
class CreateSeaCrateWorldBuildingSystem final : public WorldBuildingCreatorSystem {
 public:
  static constexpr const char* kUniqueId = "dv_building_lifeguard_tower";
  static constexpr const char* kPrefab = "Prefabs/Buildings/LifeguardTower";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/SwimmingBuildingContextUI";
  static constexpr int32_t kSlot = 1;

  using WorldBuildingCreatorSystem::WorldBuildingCreatorSystem;

 protected:
  void Create(bool unlockedNow) override;
};
