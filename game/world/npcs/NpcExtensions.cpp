/*
 * Builds pet and worker entities, sets their walk targets, and answers where a worker starts,
 * which item an NPC came from and whether a tutorial flow is done. CreateNpc settles the pet and
 * worker flags first, because prefab, position and anchor follow from them. The state of the
 * workers' flow decides where a new worker stands.
 */
#include "game/world/npcs/NpcExtensions.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Guid.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"

namespace NpcExtensions {

namespace {
// Where a worker's progress widget floats above it.
constexpr engine::Vec3 kWorkerAnchorOffset{0, 0.5f, 0};
}  // namespace

GameEntity* CreateNpc(const std::string& configId) {
  GameContext& game = Contexts::sharedInstance().game();
  GameEntity* npc = game.CreateEntity();
  npc->isNpc(true);
  npc->AddUniqueId(NewGuid());
  npc->AddConfigId(configId);
  ConfigEntity* config = nullptr;
  // When config stays null both flags are off, and the NPC still gets the worker prefab and a
  // worker's position but no anchor. CreatePetVSF rules such ids out before it calls.
  ConfigManager::TryGetConfig(configId, config);
  npc->isPet(config != nullptr && config->hasPetConfig());
  npc->isWorker(config != nullptr && config->hasWorkerConfig());
  npc->AddPrefab(npc->isPet() ? kPetPrefab : kWorkerPrefab);
  if (npc->isPet()) {
    npc->AddPosition(engine::Vec3{0, 0, 0});
  } else {
    const engine::Vec2 at = GetRandomWorkerPosition(game);
    npc->AddPosition(engine::Vec3{at.x, at.y, 0});
  }
  npc->AddScale(engine::Vec3{1, 1, 1});
  if (npc->isWorker()) npc->AddContextUIAnchor(kWorkerAnchorOffset);
  return npc;
}

engine::Vec2 GetRandomWorkerPosition(GameContext& game) {
  // Until the flow is done workers start at the origin, from where CreatePetVSF sends them on
  // their first walk.
  if (!IsFlowCompleted(kWorkersFlow)) return engine::Vec2{0, 0};
  return BoardGameContextExtensions::GetRandomMainBoardPosition(game);
}

void AddNpcMove(GameEntity& entity, GameEntity& targetEntity, float offsetRadius) {
  // The target's position at this moment is stored beside its handle; a target without one gives
  // the origin.
  const engine::Vec3 at = targetEntity.hasPosition() ? targetEntity.position().value : engine::Vec3{};
  // Replacing lets a new walk take over from one under way, where the entity already has the
  // component. The last argument is the speed increase, none here.
  entity.ReplaceNpcMove(entities::EntityHandle<GameEntity>(&targetEntity), targetEntity.creationIndex(), offsetRadius,
                        at, 0);
}

void AddNpcMove(GameEntity& entity, engine::Vec3 position, float offsetRadius) {
  // The empty handle and the index -1 stand for a walk to a fixed point, with no target entity.
  entity.ReplaceNpcMove(entities::EntityHandle<GameEntity>(), -1, offsetRadius, position, 0);
}

MetaEntity* GetNpcItem(const GameEntity& npc) {
  // An NPC made by CreateNpc alone carries no item mark, so null is an ordinary answer here.
  if (!npc.hasGeneratedByItem()) return nullptr;
  return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), npc.generatedByItem().itemId);
}

bool IsFlowCompleted(const std::string& flowId) {
  // The tutorial service is asked for only once the game services are initialized.
  const TutorialService* tutorial =
      GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::Tutorial) : nullptr;
  // Without a tutorial service a flow counts as completed, so workers then start at random board
  // positions and not at the origin.
  return tutorial == nullptr || tutorial->IsFlowCompleted(flowId);
}

}  // namespace NpcExtensions
