#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameEntity;

namespace entities {
class Collector;
}  // namespace entities

// Makes the magician available in a world that allows it once the player is
// at its level, counts completed orders while no magician stands, and calls
// it after every `requiredOrdersToSpawn` of them.
class CreateMagicianSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/NPC_Magician";
  static constexpr const char* kTooltip = "Prefabs/UI/ContextUIs/MagicianTooltip";
  // How far from the hero it appears, at most.
  static constexpr float kSpawnRadius = 5;

  explicit CreateMagicianSystem(Contexts& contexts);
  ~CreateMagicianSystem() override;

  void Execute() override;
  void TearDown() override;

  // Turns `entity` (a new one when null) into the magician; one without a
  // position is placed on the land near the hero.
  static GameEntity* CreateMagician(GameEntity* entity);

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> worlds_;
  std::unique_ptr<entities::Collector> levels_;
  std::unique_ptr<entities::Collector> orders_;
};
