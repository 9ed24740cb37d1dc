#pragma once

#include <string>

#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"

class GameEntity;

// Switching an NPC's behaviour and holding its own movement back.
namespace NpcBehaviorExtensions {

// Drops the data of the current behaviour and starts `type`: a wander about
// where the unit stands, or a follow/flee whose unit the caller fills.
void ChangeNpcBehaviour(GameEntity& entity, BehaviorType type);
// Each call adds one occurrence of `source`; the block stays while any is left.
void BlockNpcMovement(GameEntity& entity, const std::string& source);
// Removes one occurrence; a source not listed changes nothing.
void UnblockNpcMovement(GameEntity& entity, const std::string& source);
// Seconds a wanderer waits before it walks again: 2 to 5.
float DrawWanderWait();
// The followed or fled unit while it is still the one recorded, else null.
GameEntity* GetFollowed(const GameEntity& entity);

}  // namespace NpcBehaviorExtensions
