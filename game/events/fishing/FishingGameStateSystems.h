#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// The fishing state: the water, the rod and the hook on entering, all of it
// and the fish gone once left.
class EnteringFishingGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kBackgroundPrefab = "Prefabs/FishingBackground";
  static constexpr const char* kHookPrefab = "Prefabs/FishingHook";

  explicit EnteringFishingGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

class ExitedFishingGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ExitedFishingGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
