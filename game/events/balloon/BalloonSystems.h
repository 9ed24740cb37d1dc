#pragma once

#include <memory>
#include <span>

#include "ecs/Feature.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
namespace entities {
class Group;
}

// Balloons drift across the home island and sell an offer when tapped.
// Nothing unlocks or spawns them yet, so only balloons made elsewhere fly.
class BalloonSystems final : public Feature {
 public:
  explicit BalloonSystems(Contexts& contexts);
};

// Waits for the player level that brings balloons; no spawner is made yet.
class UnlockBalloonSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit UnlockBalloonSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const>) override {}

 private:
  Contexts& contexts_;
};

// Would launch balloons by their cooldowns and daily limits; launches none yet.
class BalloonSpawnerSystem final : public entities::IExecuteSystem {
 public:
  explicit BalloonSpawnerSystem(Contexts& contexts);
  void Execute() override {}
};

// Moves each balloon from its start toward its end and lets it go there;
// they all hold still while the balloon popup is open.
class BalloonMoveSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kSpeed = 0.5f;
  explicit BalloonMoveSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group* group_ = nullptr;
  std::vector<GameEntity*> buffer_;
};

// Opens the balloon popup for the first balloon tapped in a frame.
class TapBalloonSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit TapBalloonSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity&) override { return true; }
  void Execute(std::span<GameEntity* const> entities) override;
};
