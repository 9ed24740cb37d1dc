#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// The fruit-slicing state: the play area and the blade on entering; both,
// and the fruits still in flight, gone once left.
class EnteringFruitNinjaGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kBackgroundPrefab = "Prefabs/FruitNinjaBackground";
  static constexpr const char* kBladePrefab = "Prefabs/FruitNinjaBlade";

  explicit EnteringFruitNinjaGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

class ExitedFruitNinjaGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ExitedFruitNinjaGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
