/*
 * Moves projectiles each frame, with one system for each kind of path: straight, lob, gravity drop
 * and orbit. Each works on the live projectiles that carry its movement component and writes the
 * result with ReplacePosition, which is also what lets the contact system notice the move. Paths
 * that keep a timer, angle or falling direction store it in the component between frames. The lob
 * also raises the reached flag that strikes on landing wait for.
 */
#include "game/combat/projectiles/ProjectileMovementSystems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {

float MovementFrameTime() { return engine::GetTime().deltaTime; }

// Multiply radians by this to get degrees; divide degrees by it to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

entities::Group& Flying(Contexts& contexts, const entities::Matcher& movement) {
  return contexts.game().GetGroup(GameMatcher::AllOf(movement, GameMatcher::Projectile(), GameMatcher::Position())
                                      .NoneOf(GameMatcher::Destroyed()));
}

// A step of at most `step` from `from` towards `to`; a negative step moves away.
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float step) {
  const engine::Vec3 d = to - from;
  const float distance = d.Length();
  // Returning the target itself prevents overshoot, and the zero test prevents a division by zero
  // when a negative step is given. From 0 towards 10, a step of 3 gives 3 and a step of 12 gives
  // 10.
  if (distance <= step || distance == 0) return to;
  return from + d * (step / distance);
}

}  // namespace

namespace ProjectileMovement {

engine::Vec3 OrbitCentre(const GameEntity& projectile) {
  const RotatingProjectileComponent& rotating = projectile.rotatingProjectile();
  const GameEntity* orbit = rotating.orbitEntity.Get();
  // The creation index tells the original orbit unit from a later one that reuses the same entity
  // object.
  if (orbit != nullptr && orbit->creationIndex() == rotating.orbitCreationIndex && orbit->hasPosition())
    return orbit->position().value + rotating.orbitVector;
  return rotating.orbitVector;
}

engine::Vec3 RotationTowards(engine::Vec3 direction) {
  float angle = std::atan2(direction.y, direction.x) * kDegrees;
  if (angle < 0) angle += 360;
  // Needed for rounding: a tiny negative angle such as -0.000001 plus 360 becomes exactly 360 in a
  // float, which has to read as 0. An ordinary case is straight down, -90, which becomes 270.
  if (angle >= 360) angle -= 360;
  return {0, 0, angle};
}

}  // namespace ProjectileMovement

LinearProjectileMovementSystem::LinearProjectileMovementSystem(Contexts& contexts)
    : projectiles_(Flying(contexts, GameMatcher::LinearProjectile())) {
  SetIdleWhenGroupEmpty(projectiles_);
}

void LinearProjectileMovementSystem::Execute() {
  if (projectiles_.count() == 0) return;
  const float dt = MovementFrameTime();
  for (GameEntity* projectile : projectiles_.GetEntities(buffer_)) {
    const LinearProjectileComponent& linear = projectile->linearProjectile();
    // A projectile without direction stays put, and skipping it avoids a position replacement that
    // would cause another hit test.
    if (linear.direction == engine::Vec3{}) continue;
    const engine::Vec3 at = projectile->position().value;
    // The aim point is set anew from the current position each frame, so it is never finally
    // arrived at. With direction (0.1, 0, 0), speed 60 and a frame of 0.02 seconds, the step of
    // 1.2 is cut to 0.5.
    projectile->ReplacePosition(MoveTowards(at, at + linear.direction * 5, linear.speed * dt));
  }
  buffer_.clear();
}

ArcProjectileMovementSystem::ArcProjectileMovementSystem(Contexts& contexts)
    : projectiles_(Flying(contexts, GameMatcher::ArcProjectile())) {
  SetIdleWhenGroupEmpty(projectiles_);
}

void ArcProjectileMovementSystem::Execute() {
  if (projectiles_.count() == 0) return;
  const float dt = MovementFrameTime();
  for (GameEntity* projectile : projectiles_.GetEntities(buffer_)) {
    ArcProjectileComponent& arc = projectile->arcProjectile();
    // Taken before the timer advances, so the first frame shows the start point. A duration of
    // zero or less puts the projectile on its target at once.
    const float t0 = arc.duration > 0 ? arc.timer / arc.duration : 1;
    arc.timer += dt;
    const float e = std::clamp(t0, 0.0f, 1.0f);
    const engine::Vec2 along = arc.startPosition + (arc.targetPosition - arc.startPosition) * e;
    // The sine uses the unclamped time: at half time it adds 1, and at 1.25 durations it is about
    // -0.7, below the target, while the clamped part stays on it.
    const engine::Vec3 next{along.x, along.y + std::sin(std::numbers::pi_v<float> * t0), 0};
    // Has to be computed before the position is replaced, since it compares the new point with the
    // old one.
    const engine::Vec3 direction = engine::Normalized(next - projectile->position().value);
    // Judged by the advanced timer. With a duration of 1 and frames of 0.25, the fourth frame
    // raises the flag while the projectile is drawn at three quarters of its way.
    const bool reached = arc.duration <= 0 || arc.timer / arc.duration >= 1;
    projectile->ReplacePosition(next);
    if (reached) {
      if (!projectile->isProjectileReached()) projectile->isProjectileReached(true);
    } else {
      projectile->ReplaceRotation(ProjectileMovement::RotationTowards(direction));
    }
  }
  buffer_.clear();
}

GravityDropProjectileMovementSystem::GravityDropProjectileMovementSystem(Contexts& contexts)
    : projectiles_(Flying(contexts, GameMatcher::GravityDropProjectile())) {
  SetIdleWhenGroupEmpty(projectiles_);
}

void GravityDropProjectileMovementSystem::Execute() {
  if (projectiles_.count() == 0) return;
  const float dt = MovementFrameTime();
  for (GameEntity* projectile : projectiles_.GetEntities(buffer_)) {
    GravityDropProjectileComponent& drop = projectile->gravityDropProjectile();
    const engine::Vec3 at = projectile->position().value;
    projectile->ReplacePosition(
        {at.x + drop.direction.x * dt * drop.xSpeed, at.y + drop.direction.y * dt * drop.ySpeed, 0});
    // The vertical direction drops by 2 each second and is scaled by ySpeed. Starting at 1, the
    // projectile climbs for half a second and then falls ever faster.
    drop.direction.y -= 2 * dt;
  }
  buffer_.clear();
}

RotatingProjectileMovementSystem::RotatingProjectileMovementSystem(Contexts& contexts)
    : projectiles_(Flying(contexts, GameMatcher::RotatingProjectile())) {
  SetIdleWhenGroupEmpty(projectiles_);
}

void RotatingProjectileMovementSystem::Execute() {
  if (projectiles_.count() == 0) return;
  const float dt = MovementFrameTime();
  for (GameEntity* projectile : projectiles_.GetEntities(buffer_)) {
    RotatingProjectileComponent& rotating = projectile->rotatingProjectile();
    float angle = rotating.currentAngle + dt * rotating.speed;
    // Passes are counted only when the angle grows beyond 360, so a negative speed circles without
    // using up cycles. A cycle of zero or less never ends the flight; a cycle of 1 ends it at the
    // first crossing.
    if (angle > 360) {
      if (rotating.cycle > 0) {
        --rotating.cycle;
        if (rotating.cycle < 1) projectile->isDestroyed(true);
      }
      // The same point on the circle as 360, but two full turns away from the next crossing. From
      // 0 at speed 180 the first crossing comes after about 2 seconds, later ones about 4 seconds
      // apart.
      angle = -360;
    }
    rotating.currentAngle = angle;
    const engine::Vec3 centre = ProjectileMovement::OrbitCentre(*projectile);
    const float radians = angle / kDegrees;
    // Sine on x and cosine on y put angle 0 at the top and 90 to the right: at distance 2, an
    // angle of 90 lies 2 units right of the centre.
    projectile->ReplacePosition({centre.x + std::sin(radians) * rotating.distanceFromOrbit,
                                 centre.y + std::cos(radians) * rotating.distanceFromOrbit, centre.z});
  }
  buffer_.clear();
}
