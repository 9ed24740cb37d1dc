#pragma once

#include <string>

#include "platform/engine/Math.h"

class GameContext;
class GameEntity;
class MetaEntity;

// What pets and workers share: their creation and their walking orders.
namespace NpcExtensions {

inline constexpr const char* kPetPrefab = "Prefabs/Pets/PetBase";
inline constexpr const char* kWorkerPrefab = "Prefabs/Pets/WorkerBase";
inline constexpr const char* kWorkersFlow = "workers";

// A pet or worker of the configuration `configId` on the shared contexts: a
// pet at the origin, a worker at a random point of the main board.
GameEntity* CreateNpc(const std::string& configId);
// A random point of the main board once the workers' tutorial is done, else
// the origin, where that tutorial expects the first worker.
engine::Vec2 GetRandomWorkerPosition(GameContext& game);
// A walk after `targetEntity`, stopping `offsetRadius` short of it.
void AddNpcMove(GameEntity& entity, GameEntity& targetEntity, float offsetRadius);
// A walk to a fixed point.
void AddNpcMove(GameEntity& entity, engine::Vec3 position, float offsetRadius);
// The item whose effect made the NPC: the meta entity whose unique id is
// its GeneratedByItem; null without one.
MetaEntity* GetNpcItem(const GameEntity& npc);
// Whether the tutorial flow is done; every flow counts as done without a
// tutorial service, as in tests that run the level alone.
bool IsFlowCompleted(const std::string& flowId);

}  // namespace NpcExtensions
