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

// Runs the sea-crate building's production: its timer grows every frame (by
// `boostMultiplier` while boosted) and, in a swimming world, pays for a crate
// in the sea band each `durationPerCrate` while fewer than `maxCrate` float.
class SpawnSeaCrateSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/SeaCrate";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/SeaCrateContextUI";
  static constexpr float kNearbyRadius = 0.8f;
  static constexpr float kAnchorHeight = 0.6f;
  // Half the box kept clear round the objects that stand in the sea.
  static constexpr float kClearX = 1.5f;
  static constexpr float kClearY = 0.8f;
  static constexpr int kTestSpawnCount = 1000;

  explicit SpawnSeaCrateSystem(Contexts& contexts);

  void Initialize() override;
  void Execute() override;

  // A random point of the sea band round the main board, off the premium
  // island, the pirate ship and the premium-sea offer.
  static engine::Vec2 GetRandomPositionInSea(GameContext& game);
  // `point` moved off the three objects, each box tested once in this order:
  // right and up off the island and the ship, left and up off the offer.
  static engine::Vec2 KeepClear(engine::Vec2 point, engine::Vec2 island, engine::Vec2 ship, engine::Vec2 offer);
  // `point` moved to the upper right corner of the premium island's box when
  // it lies inside it.
  static engine::Vec2 KeepOffIsland(engine::Vec2 point, engine::Vec2 island);
  // Where the premium-sea offer floats: left of the main board's left edge.
  static engine::Vec2 PremiumSeaOfferPosition(GameContext& game);

  // Gives a crate (new or restored) its view, flag, nearby shape, widget
  // anchor and widget; one restored without an id is given a fresh one.
  static void InitializeCrate(GameEntity& crate);

  // Developer-console command "test_spawn_sea_crate": a thousand crates to
  // look at the spread.
  static void TestSpawnPosition();
  // Developer-console command "destroy_sea_crates".
  static void DestroySpawnCrates();

 private:
  static GameEntity* SpawnCrate(GameContext& game);

  Contexts& contexts_;
  entities::Group* crates_ = nullptr;
};
