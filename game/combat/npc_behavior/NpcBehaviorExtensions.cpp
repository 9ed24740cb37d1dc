/*
 * Switches an NPC between behaviours and keeps the list of sources that block its movement, all as
 * components on the entity. The functions here drop the block component together with its last
 * source, so its mere presence tells other systems that the unit is held. GetFollowed reads the
 * link that ChangeNpcBehaviour leaves empty for its caller.
 */
#include "game/combat/npc_behavior/NpcBehaviorExtensions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/Engine.h"

namespace NpcBehaviorExtensions {

namespace {
constexpr float kMinWanderWait = 2;
constexpr float kMaxWanderWait = 5;
}  // namespace

void ChangeNpcBehaviour(GameEntity& entity, BehaviorType type) {
  if (entity.hasNpcBehavior()) {
    const BehaviorType current = entity.npcBehavior().behaviorType;
    if (current == BehaviorType::Wander && entity.hasNpcWanderBehavior()) entity.RemoveNpcWanderBehavior();
    // Follow and Flee keep their unit in the same component, so either one clears it.
    if ((current == BehaviorType::Follow || current == BehaviorType::Flee) && entity.hasNpcFleeBehavior())
      entity.RemoveNpcFleeBehavior();
  }
  if (type == BehaviorType::Wander) {
    const engine::Vec3 at = entity.hasPosition() ? entity.position().value : engine::Vec3{};
    const engine::Vec2 here{at.x, at.y};
    // Both points start at the unit's own spot, so nothing draws it away until a wait has run out
    // and a target is picked.
    entity.ReplaceNpcWanderBehavior(here, DrawWanderWait(), here);
  } else if (type == BehaviorType::Follow || type == BehaviorType::Flee) {
    // Until the caller records a unit and its creation index, GetFollowed finds nobody, and
    // NpcBehaviorSystem would turn the unit to Wander on its next run.
    entity.ReplaceNpcFleeBehavior(entities::EntityHandle<GameEntity>(), -1);
  }
  entity.ReplaceNpcBehavior(type);
}

void BlockNpcMovement(GameEntity& entity, const std::string& source) {
  std::vector<std::string> sources;
  if (entity.hasBlockNpcMovement()) sources = entity.blockNpcMovement().sources;
  sources.push_back(source);
  entity.ReplaceBlockNpcMovement(std::move(sources));
}

void UnblockNpcMovement(GameEntity& entity, const std::string& source) {
  if (!entity.hasBlockNpcMovement()) return;
  std::vector<std::string> sources = entity.blockNpcMovement().sources;
  auto found = std::find(sources.begin(), sources.end(), source);
  if (found == sources.end()) return;
  sources.erase(found);
  // An empty list must not stay behind: NpcBehaviorSystem's group leaves out any entity that has
  // the component, whatever the list holds.
  if (sources.empty())
    entity.RemoveBlockNpcMovement();
  else
    entity.ReplaceBlockNpcMovement(std::move(sources));
}

float DrawWanderWait() { return engine::Engine::Current().random().Range(kMinWanderWait, kMaxWanderWait); }

GameEntity* GetFollowed(const GameEntity& entity) {
  if (!entity.hasNpcFleeBehavior()) return nullptr;
  const NpcFleeBehaviorComponent& follow = entity.npcFleeBehavior();
  GameEntity* from = follow.from.Get();
  // A creation index other than the recorded one means the handle leads to a different unit, which
  // counts as gone.
  if (from == nullptr || from->creationIndex() != follow.fromCreationIndex) return nullptr;
  return from;
}

}  // namespace NpcBehaviorExtensions
