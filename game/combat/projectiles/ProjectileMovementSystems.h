#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameEntity;
namespace entities {
class Group;
}

// Straight flight at `speed`, at most five direction lengths a frame.
class LinearProjectileMovementSystem final : public entities::IExecuteSystem {
 public:
  explicit LinearProjectileMovementSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& projectiles_;
  std::vector<GameEntity*> buffer_;
};

// A lob from start to target over `duration`, one unit high at half time;
// reached once the timer is through, after which it sinks on.
class ArcProjectileMovementSystem final : public entities::IExecuteSystem {
 public:
  explicit ArcProjectileMovementSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& projectiles_;
  std::vector<GameEntity*> buffer_;
};

// A fall under gravity.
class GravityDropProjectileMovementSystem final : public entities::IExecuteSystem {
 public:
  explicit GravityDropProjectileMovementSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& projectiles_;
  std::vector<GameEntity*> buffer_;
};

// Circles the orbit unit clockwise from straight above it; a positive
// cycle count ends the flight after that many passes.
class RotatingProjectileMovementSystem final : public entities::IExecuteSystem {
 public:
  explicit RotatingProjectileMovementSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& projectiles_;
  std::vector<GameEntity*> buffer_;
};

namespace ProjectileMovement {
// The centre a circling projectile turns round: its live orbit unit's
// position plus the orbit vector, or the vector alone once the unit is gone.
engine::Vec3 OrbitCentre(const GameEntity& projectile);
// Euler angles in degrees, each in [0, 360), that turn the x axis onto a
// direction in the plane.
engine::Vec3 RotationTowards(engine::Vec3 direction);
}  // namespace ProjectileMovement
