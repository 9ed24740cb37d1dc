#pragma once

#include "game/world/level/WorldBuildingCreatorSystem.h"

// Puts the totem building on its slot of the main island once the totem
// feature is unlocked: on entry, or in the frame of the unlock.
class CreateTotemWorldBuildingSystem final : public WorldBuildingCreatorSystem {
 public:
  static constexpr const char* kUniqueId = "dv_building_totems";
  static constexpr const char* kPrefab = "Prefabs/Buildings/Totem";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/TotemBuildingContextUI";

  using WorldBuildingCreatorSystem::WorldBuildingCreatorSystem;

 protected:
  void Create(bool unlockedNow) override;
};
