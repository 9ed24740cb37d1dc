#pragma once

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;
class GameContext;
class GameEntity;

namespace entities {
class Group;
}  // namespace entities

// Premium crates drift into the sea of every swimming world: one every
// `crateSpawnTime` seconds while fewer than `maxCrate` float, at most
// `maxCratePerDay` a UTC day.
class SpawnPremiumSeaCrateSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/PremiumSeaCrate";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/SeaCrateContextUI";
  static constexpr float kNearbyRadius = 0.8f;
  static constexpr float kAnchorHeight = 0.6f;

  explicit SpawnPremiumSeaCrateSystem(Contexts& contexts);

  void Initialize() override;
  void Execute() override;

  // Gives a crate (new or restored) its view, flag, nearby shape, widget
  // anchor and widget.
  static void InitializeCrate(GameEntity& crate);
  // A random point of the sea band round the main board, kept off the
  // premium-land island.
  static engine::Vec2 GetRandomSeaPosition(GameContext& game);

 private:
  Contexts& contexts_;
  entities::Group* crates_ = nullptr;
};
