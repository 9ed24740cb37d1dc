#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

class ConfigEntity;
class MetaContext;

// What the two mini-game events share: finding an event's mini-game
// configuration, paying a round and the flights at a round's end.
namespace MiniGameExtensions {

inline constexpr const char* kFishingDataId = "fg_fishing_data";
inline constexpr const char* kFruitNinjaDataId = "fg_fruitninja_data";
inline constexpr const char* kFishingEventId = "dv_fishing_event";
inline constexpr const char* kFruitNinjaEventId = "dv_fruitninja_event";
inline constexpr const char* kTicketPrefab = "Prefabs/CollectibleBlueprint";
inline constexpr const char* kReturnId = "minigame_id";

// The mini-game configuration the event's enter function reports in a
// sandbox call; null when it reports none. A reported id without
// MiniGameConfig is a configuration error: logged, and null.
const ConfigEntity* GetMiniGameConfig(const std::string& eventConfigId);
// Spends one round's tickets of the configuration `dataId`; false, with
// nothing spent, when they are not held (or the configuration is missing).
bool PayRound(MetaContext& meta, const std::string& dataId);
// One flight per id from the world point to the UI target, released one
// every 0.1 s; nothing without the game loop's routines.
void StartCollectAnimation(const std::vector<std::string>& ids, engine::Vec3 worldStart, const std::string& targetId);

}  // namespace MiniGameExtensions
