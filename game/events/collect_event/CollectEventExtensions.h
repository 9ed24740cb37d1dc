#pragma once

#include <cstdint>

class ActionQueueService;
class ConfigEntity;
class MetaEntity;
struct CollectEventConfigComponent_MaxData;

// The collect event's queries and its start and end, which its script
// functions run.
namespace CollectEventExtensions {

inline constexpr const char* kPiecePrefab = "Prefabs/CollectibleCollectEvent";
inline constexpr const char* kRewardTitle = "Ramadan Event Rewards";

// The entity named by the event's world id that carries its collect
// configuration; null when there is none.
const ConfigEntity* GetCollectConfig(const MetaEntity& event);
// The cap step `index`, or the current one for a negative index; null past
// the last step or without configuration.
const CollectEventConfigComponent_MaxData* GetMaxPieceData(const MetaEntity& event, int32_t index,
                                                           const ConfigEntity* config = nullptr);

// Gives the event its exchange counts and the time that fills the board to
// its starting cap at once, and announces it on `queue` (none: no popup).
void Start(MetaEntity& event, ActionQueueService* queue);
// Turns the collect currency left into diamonds, clears the event's pieces
// from the board and asks for the event's collection.
void End(MetaEntity& event, ActionQueueService* queue);

// The game's default queue, none outside the game.
ActionQueueService* GameQueue();

}  // namespace CollectEventExtensions
