#pragma once

#include <span>
#include <vector>

#include "generated/GameEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
namespace entities {
class Group;
}

// A projectile that moved strikes when it touches a unit of the other side:
// a hit for every such unit in its area. One that pierces strikes a unit
// once as it comes into contact, not again while the unit keeps touching it.
class ProjectileHitSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ProjectileHitSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  // The units of `units` the projectile may strike now, history kept.
  void Strikable(GameEntity& projectile, const GameEntity* owner, std::vector<GameEntity*>& units);

  GameContext& game_;
  std::vector<int> historyBuffer_;
  std::vector<GameEntity*> contacts_;
  std::vector<GameEntity*> area_;
  std::vector<GameEntity*> found_;
};

// A projectile that strikes on reach does so once, where it lands, while
// its owner lives.
class ProjectileHitOnReachSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ProjectileHitOnReachSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  std::vector<GameEntity*> area_;
};

// A projectile lying on the ground vanishes after its time.
class MissedProjectileSystem final : public entities::IExecuteSystem {
 public:
  explicit MissedProjectileSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& projectiles_;
  std::vector<GameEntity*> buffer_;
};

// Ends projectiles whose lifetime ran out, and every projectile that flew
// beyond the bound round the origin, so none flies on for ever.
class ProjectileLifetimeSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kSquaredBound = 200;

  explicit ProjectileLifetimeSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& projectiles_;
  std::vector<GameEntity*> buffer_;
};

// Shrinks size, area and scale to nothing over the duration, testing for
// hits again each frame even while the projectile stands still.
class ScaleDownProjectileSystem final : public entities::IExecuteSystem {
 public:
  explicit ScaleDownProjectileSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& projectiles_;
  std::vector<GameEntity*> buffer_;
};

// After a strike a bouncing projectile turns towards the nearest unit of
// the other side it has not struck yet, weaker by its fall-off; it ends when
// none is left or its bounces are spent.
class BouncingProjectileSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit BouncingProjectileSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};
