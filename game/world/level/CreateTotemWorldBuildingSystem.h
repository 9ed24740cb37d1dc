#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Puts the totem building on its slot of the main island once the totem
// feature is unlocked: on entry, or in the frame of the unlock.
class CreateTotemWorldBuildingSystem final : public entities::IInitializeSystem,
                                             public entities::IExecuteSystem,
                                             public entities::ITearDownSystem {
 public:
  static constexpr const char* kUniqueId = "dv_building_totems";
  static constexpr const char* kPrefab = "Prefabs/Buildings/Totem";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/TotemBuildingContextUI";

  explicit CreateTotemWorldBuildingSystem(Contexts& contexts);
  ~CreateTotemWorldBuildingSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> unlocks_;
  std::unique_ptr<entities::Collector> worlds_;
};
