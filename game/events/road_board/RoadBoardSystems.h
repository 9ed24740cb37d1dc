#pragma once

#include <cstdint>
#include <span>

#include "ecs/Feature.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameEntity;

// The road board's state, moves, laps and camera, in this order.
class RoadBoardSystems final : public Feature {
 public:
  static constexpr const char* kBoardPrefab = "Prefabs/RoadBoard/RoadBoard";
  static constexpr const char* kTilePrefab = "Prefabs/RoadBoard/RoadBoardTile";
  static constexpr const char* kHeroPrefab = "Prefabs/RoadBoard/RoadBoardHero";
  static constexpr float kHop = 0.5f;
  static constexpr float kSkellyHop = 1;
  static constexpr float kMinCameraX = 2.5f;
  static constexpr float kMaxCameraX = 9.5f;

  explicit RoadBoardSystems(Contexts& contexts);

  // Developer operations: a move of `tiles` unless one runs, and the
  // road-board state behind the current world's transition.
  static void MoveRoadBoard(int32_t tiles);
  static void RoadBoard();
};

class EnteringRoadBoardGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit EnteringRoadBoardGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

class ExitedRoadBoardGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ExitedRoadBoardGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Hops the hero tile by tile and settles the tile a move ends on.
class MoveRoadBoardHeroSystem final : public entities::IExecuteSystem {
 public:
  explicit MoveRoadBoardHeroSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
};

// Closes a lap at the start tile: grants the run, resets the collected tiles
// and queues their reveal, then lets the move go on.
class RoadBoardClaimRewardsOnStartTileSystem final : public entities::IExecuteSystem {
 public:
  explicit RoadBoardClaimRewardsOnStartTileSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
};

// The camera follows the hero's x while no reveal runs.
class RoadBoardCameraSystem final : public entities::IExecuteSystem {
 public:
  explicit RoadBoardCameraSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
};
