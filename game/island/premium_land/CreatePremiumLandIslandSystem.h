#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameContext;

namespace entities {
class Collector;
}  // namespace entities

// The island that offers premium land: above the main board from the
// unlock level on, until premium land is bought.
class CreatePremiumLandIslandSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/PremiumLandIsland";

  explicit CreatePremiumLandIslandSystem(Contexts& contexts);
  ~CreatePremiumLandIslandSystem() override;

  void Execute() override;
  void TearDown() override;

  // Above the main board: its x, and y past the board's top edge by 0.9;
  // the origin without a main board.
  static engine::Vec3 GetPosition(GameContext& game);
  // A point strictly inside the box of half size (1.5, 0.8) round the
  // island moves to the box's upper right corner, so nothing floats on it.
  static engine::Vec2 KeepOffIsland(GameContext& game, engine::Vec2 point);

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> levels_;
  std::unique_ptr<entities::Collector> worlds_;
};
