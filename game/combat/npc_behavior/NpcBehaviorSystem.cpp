#include "game/combat/npc_behavior/NpcBehaviorSystem.h"

#include <cmath>

#include "ecs/Contexts.h"
#include "game/combat/npc_behavior/NpcBehaviorExtensions.h"
#include "game/core/stats/HeroStatTypes.h"
#include "game/core/stats/UnitStatExtensions.h"
#include "game/core/views/ViewController.h"
#include "game/island/board/BoardExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/stats/stats.ecs.h"
#include "generated/game/core/views/views.ecs.h"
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

engine::Vec3 Normalised(engine::Vec3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length <= kMinDistance) return {};
  return {v.x / length, v.y / length, v.z / length};
}

float Distance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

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

NpcBehaviorSystem::NpcBehaviorSystem(Contexts& contexts) : game_(contexts.game()) {}

void NpcBehaviorSystem::Initialize() {
  npcs_ = &game_.GetGroup(
      GameMatcher::AllOf(GameMatcher::NpcBehavior(), GameMatcher::Position()).NoneOf(GameMatcher::BlockNpcMovement()));
}

void NpcBehaviorSystem::Execute() {
  if (npcs_ == nullptr) Initialize();
  buffer_.clear();
  for (GameEntity* e : npcs_->GetEntities<GameEntity>()) buffer_.emplace_back(e);
  const float dt = engine::GetTime().deltaTime;
  for (const auto& handle : buffer_) {
    GameEntity* entity = handle.Get();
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
  engine::Random& random = engine::Engine::Current().random();
  if (entity.isUnitMoving()) {
    const engine::Vec2 current = Flat(entity.position().value);
    const engine::Vec2 toTarget{wander.targetPosition.x - current.x, wander.targetPosition.y - current.y};
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
    engine::Vec2 step{};
    if (distance > kMinDistance)
      step = {toTarget.x / distance * kWanderSpeed * dt, toTarget.y / distance * kWanderSpeed * dt};
    const engine::Vec2 next{current.x + step.x, current.y + step.y};
    if (VectorExtensions::IsReached(current, next, wander.targetPosition)) {
      entity.ReplacePosition(Clamped(wander.targetPosition));
      entity.isUnitMoving(false);
      wander.timeToChangePosition = random.Range(2.0f, 5.0f);
    } else {
      entity.ReplacePosition(Clamped(next));
    }
    return;
  }
  if (wander.timeToChangePosition <= 0) return;
  wander.timeToChangePosition -= dt;
  if (wander.timeToChangePosition > 0) return;
  const float angle = random.Range(0.0f, 6.2831853f);
  const float radius = std::sqrt(random.Value());
  const engine::Vec2 target{wander.centerPosition.x + std::cos(angle) * radius,
                            wander.centerPosition.y + std::sin(angle) * radius};
  wander.targetPosition = Flat(Clamped(target));
  entity.isUnitMoving(true);
}

void NpcBehaviorSystem::Follow(GameEntity& entity, float dt) {
  entity.isUnitMoving(true);
  GameEntity* followed = NpcBehaviorExtensions::GetFollowed(entity);
  if (followed == nullptr) {
    entity.isUnitMoving(false);
    NpcBehaviorExtensions::ChangeNpcBehaviour(entity, BehaviorType::Wander);
    return;
  }
  const engine::Vec3 current = SeenAt(entity);
  if (followed->isDied() || !followed->hasPosition()) return;
  const double stopRange = entity.hasUnitStats() ? FinalStat(entity, HeroStatTypes::MOVE_RANGE) : kDefaultStopRange;
  const engine::Vec3 target = followed->position().value;
  if (Distance(entity.position().value, target) <= stopRange) {
    entity.ReplacePosition(current);
    entity.isUnitMoving(false);
    return;
  }
  const engine::Vec3 direction = Normalised({target.x - current.x, target.y - current.y, target.z - current.z});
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
  const engine::Vec3 away = Normalised({current.x - from->position().value.x, current.y - from->position().value.y,
                                        current.z - from->position().value.z});
  const float step = dt * static_cast<float>(FinalStat(entity, HeroStatTypes::SPEED));
  entity.ReplacePosition(Clamped({current.x + away.x * step, current.y + away.y * step}));
  const float safe = entity.hasAttacker() ? entity.attacker().range + 2 : 3;
  if (Distance(entity.position().value, from->position().value) > safe) entity.isUnitMoving(false);
}
