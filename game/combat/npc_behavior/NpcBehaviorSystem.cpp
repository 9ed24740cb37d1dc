/*
 * Advances NPCs on every Execute according to the behaviour type each one carries, writing
 * positions through the board clamp and keeping the moving flag up to date. The group picks units
 * that have a behaviour and a position and are not blocked; Execute copies it into handles and
 * hands each unit to Wander, Follow or Flee. The state of a behaviour lives in the entity's
 * components, not in this system. A follow or flee that has lost its unit becomes a wander, which
 * starts on a later run.
 */
#include "game/combat/npc_behavior/NpcBehaviorSystem.h"

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "game/combat/npc_behavior/NpcBehaviorExtensions.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "ui/utils/VectorExtensions.h"

namespace {

constexpr float kWanderSpeed = 1;
constexpr float kMinDistance = 0.00001f;
constexpr float kDefaultStopRange = 0.1f;

engine::Vec3 Clamped(engine::Vec2 at) {
  bool inSea = false;
  return BoardExtensions::ClampBoardPosition(at, inSea, false, false, true);
}

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

// Yields 0 for a unit without stats, which as a speed makes its steps in Follow and Flee zero
// long.
double FinalStat(const GameEntity& entity, const StatAttribute& stat) {
  return entity.hasUnitStats() ? UnitStatExtensions::GetStatFinalValue(entity.unitStats(), stat) : 0;
}

// Where the unit is seen: its view while it has one, else its position.
engine::Vec3 SeenAt(const GameEntity& entity) {
  if (entity.hasView()) {
    if (ViewController* view = entity.view().controller.get(); view != nullptr) return view->gameObject()->position();
  }
  return entity.position().value;
}

}  // namespace

NpcBehaviorSystem::NpcBehaviorSystem(Contexts& contexts) : game_(contexts.game()) {
  npcs_ = &game_.GetGroup(
      GameMatcher::AllOf(GameMatcher::NpcBehavior(), GameMatcher::Position()).NoneOf(GameMatcher::BlockNpcMovement()));
  SetIdleWhenGroupEmpty(*npcs_);
}

void NpcBehaviorSystem::Execute() {
  buffer_.clear();
  // The behaviours replace components on these entities, so the loop below walks a copy of handles
  // and not the live group.
  for (GameEntity* e : npcs_->GetEntities<GameEntity>()) buffer_.emplace_back(e);
  const float dt = engine::GetTime().deltaTime;
  for (const auto& handle : buffer_) {
    GameEntity* entity = handle.Get();
    // Checked again because handling an earlier unit may have changed or removed this one since
    // the copy was made.
    if (entity == nullptr || !entity->hasNpcBehavior() || entity->hasBlockNpcMovement()) continue;
    switch (entity->npcBehavior().behaviorType) {
      case BehaviorType::Wander: Wander(*entity, dt); break;
      case BehaviorType::Follow: Follow(*entity, dt); break;
      case BehaviorType::Flee: Flee(*entity, dt); break;
      case BehaviorType::Idle: entity->isUnitMoving(false); break;
    }
  }
}

void NpcBehaviorSystem::Wander(GameEntity& entity, float dt) {
  if (!entity.hasNpcWanderBehavior()) return;
  NpcWanderBehaviorComponent& wander = entity.npcWanderBehavior();
  if (entity.isUnitMoving()) {
    const engine::Vec2 current = Flat(entity.position().value);
    const engine::Vec2 toTarget = wander.targetPosition - current;
    const float distance = toTarget.Length();
    // Scales the way to the target down to this frame's length: with the target (3, 4) away,
    // distance 5 and dt 0.02, the step is (0.012, 0.016), 0.02 long. The distance check avoids
    // dividing by zero when the unit already stands on the target.
    const engine::Vec2 step = distance > kMinDistance ? toTarget * (kWanderSpeed * dt / distance) : engine::Vec2{};
    const engine::Vec2 next = current + step;
    if (VectorExtensions::IsReached(current, next, wander.targetPosition)) {
      // Lands on the target itself, not on the computed next point, so a long frame cannot carry
      // the unit past it.
      entity.ReplacePosition(Clamped(wander.targetPosition));
      entity.isUnitMoving(false);
      // The old wait ran down to zero or below before this walk began; without a new one the check
      // further down would keep the unit standing.
      wander.timeToChangePosition = NpcBehaviorExtensions::DrawWanderWait();
    } else {
      entity.ReplacePosition(Clamped(next));
    }
    return;
  }
  if (wander.timeToChangePosition <= 0) return;
  wander.timeToChangePosition -= dt;
  if (wander.timeToChangePosition > 0) return;
  // The offset is taken from the fixed centre, not from the present spot, so successive walks do
  // not drift away. Clamping before storing matters too: each step is clamped, so a target off the
  // board might never be reached.
  wander.targetPosition = Flat(Clamped(wander.centerPosition + CollectibleEffects::RandomInsideUnitCircle()));
  entity.isUnitMoving(true);
}

void NpcBehaviorSystem::Follow(GameEntity& entity, float dt) {
  entity.isUnitMoving(true);
  GameEntity* followed = NpcBehaviorExtensions::GetFollowed(entity);
  if (followed == nullptr) {
    // Must be cleared before the change, since Wander takes a moving unit to be on its way to its
    // target already.
    entity.isUnitMoving(false);
    NpcBehaviorExtensions::ChangeNpcBehaviour(entity, BehaviorType::Wander);
    return;
  }
  const engine::Vec3 current = SeenAt(entity);
  if (followed->isDied() || !followed->hasPosition()) return;
  // The default serves only units without stats; one with stats uses its MOVE_RANGE even when that
  // is 0.
  const double stopRange = entity.hasUnitStats() ? FinalStat(entity, HeroStatTypes::MOVE_RANGE) : kDefaultStopRange;
  const engine::Vec3 target = followed->position().value;
  if ((entity.position().value - target).Length() <= stopRange) {
    // The range is measured from the stored position, but the unit halts where its view is seen,
    // so the view need not slide on after the stop.
    entity.ReplacePosition(current);
    entity.isUnitMoving(false);
    return;
  }
  const engine::Vec3 direction = engine::Normalized(target - current);
  const float step = dt * static_cast<float>(FinalStat(entity, HeroStatTypes::SPEED));
  entity.ReplacePosition(Clamped({current.x + direction.x * step, current.y + direction.y * step}));
}

void NpcBehaviorSystem::Flee(GameEntity& entity, float dt) {
  entity.isUnitMoving(true);
  GameEntity* from = NpcBehaviorExtensions::GetFollowed(entity);
  if (from == nullptr || !from->hasPosition()) {
    entity.isUnitMoving(false);
    NpcBehaviorExtensions::ChangeNpcBehaviour(entity, BehaviorType::Wander);
    return;
  }
  const engine::Vec3 current = entity.position().value;
  // Points from the pursuer to the unit: with the pursuer at (1, 0) and the unit at (4, 0) it is
  // (1, 0), and speed 2 with dt 0.05 moves the unit to x = 4.1.
  const engine::Vec3 away = engine::Normalized(current - from->position().value);
  const float step = dt * static_cast<float>(FinalStat(entity, HeroStatTypes::SPEED));
  entity.ReplacePosition(Clamped({current.x + away.x * step, current.y + away.y * step}));
  // An attacker range of 1.5 gives 3.5; without an attacker component the distance is 3. It is
  // compared with the position after this frame's step.
  const float safe = entity.hasAttacker() ? entity.attacker().range + 2 : 3;
  if ((entity.position().value - from->position().value).Length() > safe) entity.isUnitMoving(false);
}
