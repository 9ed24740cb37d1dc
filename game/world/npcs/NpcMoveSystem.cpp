/*
 * Every run takes each walking entity one step towards its target and ends the walk on arrival.
 * The target is a fixed point or the current position of a followed entity, and it is clamped to
 * the board before the step is computed. What a walk carries from one run to the next is its
 * NpcMove component, where speedIncrease is raised in place.
 */
#include "game/world/npcs/NpcMoveSystem.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/island/board/BoardExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/utils/VectorExtensions.h"

namespace {
constexpr float kMinDistance = 0.00001f;
}  // namespace

NpcMoveSystem::NpcMoveSystem(Contexts& contexts) : game_(contexts.game()) {
  moves_ = &game_.GetGroup(GameMatcher::NpcMove());
  SetIdleWhenGroupEmpty(*moves_);
}

void NpcMoveSystem::Execute() {
  buffer_.clear();
  for (entities::Entity* e : moves_->GetEntities()) buffer_.emplace_back(static_cast<GameEntity*>(e));
  const float dt = engine::GetTime().deltaTime;
  for (const auto& handle : buffer_) {
    GameEntity* npc = handle.Get();
    if (npc == nullptr || !npc->hasNpcMove() || !npc->hasPosition()) continue;
    NpcMoveComponent& move = npc->npcMove();
    engine::Vec3 target = move.position;
    if (move.creationIndex >= 0 || move.targetEntity.creationIndex() >= 0) {
      GameEntity* followed = move.targetEntity.Get();
      // The walk is dropped where the NPC stands when the followed entity is gone, has another
      // creation index than the order recorded, or has no position.
      if (followed == nullptr || followed->creationIndex() != move.creationIndex || !followed->hasPosition()) {
        npc->RemoveNpcMove();
        continue;
      }
      target = followed->position().value;
    }
    bool inSea = false;
    target = BoardExtensions::ClampBoardPosition(target.xy(), inSea, false, false, true);
    // Once above zero the increase keeps growing, even if the target is back at move.position:
    // with a dt of 0.02 it is 0.02 after one step and 0.04 after two.
    if (move.speedIncrease > 0 || !(target == move.position)) move.speedIncrease += dt;

    const engine::Vec3 at = npc->position().value;
    const engine::Vec3 delta = target - at;
    const float distance = delta.Length();
    // At almost no distance the division would blow up, so a zero direction keeps the NPC in place
    // for the arrival test.
    const engine::Vec3 dir = distance > kMinDistance ? delta * (1 / distance) : engine::Vec3{0, 0, 0};
    ConfigEntity* config = ConfigManager::GetConfig(*npc);
    const float baseSpeed = config != nullptr && config->hasNpcConfig() ? config->npcConfig().speed : 0;
    const engine::Vec3 next = at + dir * (dt * (baseSpeed + move.speedIncrease));

    const bool reached = move.offsetRadius != 0
                             ? VectorExtensions::IsReached(at.xy(), next.xy(), target.xy(), move.offsetRadius)
                             : VectorExtensions::IsReached(at.xy(), next.xy(), target.xy());
    if (!reached) {
      npc->ReplacePosition(next);
      continue;
    }
    // Read before the removal, since `move` refers to the component being removed.
    const float offset = move.offsetRadius;
    npc->RemoveNpcMove();
    // Arrival sets the exact stopping point instead of `next`, so no step overshoots: from x 3 to
    // a target at x 5 with an offset of 0.5 the NPC ends at 4.5.
    npc->ReplacePosition(offset != 0 ? target - dir * offset : target);
  }
}
