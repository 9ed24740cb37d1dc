/*
 * Turns a script call into an NPC tied to the item that asked for it. Execute resolves the id,
 * goes through the cases in which nothing is made, has NpcExtensions build the entity and marks it
 * with the item's id. That mark is what the lookup in a later call finds, which is how one item is
 * held to one NPC.
 */
#include "game/world/npcs/CreatePetVSF.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/Dbg.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/npcs/NpcExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"

namespace {
// Before the workers' tutorial the first worker walks out of the origin.
constexpr float kFirstWalkRadius = 2;
}  // namespace

ScriptValue CreatePetVSF::Execute(FunctionData* data) const {
  if (data == nullptr) return ScriptValue();
  const std::string configId = id.GetValue(data);
  // Tested before the contexts are reached, so a preview changes nothing in the game.
  if (data->isSandbox) return configId;
  GameContext& game = Contexts::sharedInstance().game();
  if (!ContextsExtensions::GetEntitiesWithGeneratedByItem(game, data->item).empty()) return configId;
  // A kind that is neither would stand on the island doing nothing.
  ConfigEntity* config = nullptr;
  // The lookup must come first in the condition, since config is read only after it succeeds.
  if (!ConfigManager::TryGetConfig(configId, config) || !(config->hasPetConfig() || config->hasWorkerConfig())) {
    Dbg::LogError("CreatePet: \"" + configId + "\" is neither a pet nor a worker configuration (item " + data->item +
                  "); nothing is made");
    return configId;
  }
  GameEntity* npc = NpcExtensions::CreateNpc(configId);
  // CreateNpc sets a worker on the origin while the workers' flow is open, so it gets a first
  // target at most 2 units away.
  if (npc->isWorker() && !npc->hasNpcMove() && !NpcExtensions::IsFlowCompleted(NpcExtensions::kWorkersFlow)) {
    const engine::Vec2 point = CollectibleEffects::RandomInsideUnitCircle() * kFirstWalkRadius;
    NpcExtensions::AddNpcMove(*npc, engine::Vec3{point.x, point.y, 0}, 0);
  }
  npc->AddGeneratedByItem(data->item);
  return ScriptValue(static_cast<entities::Entity*>(npc));
}

void CreatePetVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id); }
