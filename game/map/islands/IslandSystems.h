#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class SaveService;
namespace entities {
class Group;
}

// Counts down the islands' rest after a visit; a rested island can be
// tapped again.
class IslandCooldownSystem final : public entities::IExecuteSystem {
 public:
  explicit IslandCooldownSystem(Contexts& contexts);
  void Execute() override;

  // Developer console only: forgets the map record, and with it the map's
  // buildings and chest.
  static void ResetIslandLevels();

 private:
  entities::Group& cooldowns_;
};

// A tapped island: the camera closes in and its popup opens.
class TapOnIslandSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr float kZoom = 18;
  static constexpr float kSpeed = 10;
  static constexpr float kMaxSeconds = 0.5f;

  explicit TapOnIslandSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// An island level is won once every building of its world is unlocked.
class IslandLevelGoalSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit IslandLevelGoalSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

  // Developer console only: completes the current world's first goal.
  static void CompleteWorld();

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Grants the island level rewards the player picked and keeps them as a
// record to show on arrival; claimed inside a world, the map follows.
class ClaimLevelRewardsSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kSource = "level_rewards";

  // The save service comes from the game's services.
  explicit ClaimLevelRewardsSystem(Contexts& contexts);
  ClaimLevelRewardsSystem(Contexts& contexts, SaveService* save);
  using ReactiveSystem::Execute;

  // Grants one reward choice; a paid one the player cannot afford is skipped.
  static void Claim(const std::string& rewardId, bool extra, bool isFree, FunctionData& functionData,
                    const std::string& worldId);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  SaveService* save_ = nullptr;
  bool fromServices_ = true;
};
