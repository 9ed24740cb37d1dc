#pragma once

#include <cstdint>
#include <optional>
#include <string>

class MetaContext;
struct PlayerLevelConfigComponent_Data;

// The level table of the configuration entity "player_level_data"; levels
// past its end read its last entry. A missing or empty table throws.
namespace PlayerLevelExtensions {

int32_t GetRequiredXpToLevelUp(int32_t level);
const PlayerLevelConfigComponent_Data& GetLevelData(int32_t level);
int32_t GetTotalLevel();
// The player's level has reached the table's last entry.
bool IsLevelMaxed();
// The level whose reach unlocks `feature` (a level's entry lists what its
// level-up opens), or none when no level lists it.
std::optional<int32_t> FeatureUnlockLevel(const std::string& feature);

// The player's level, or none before the player's meta data is loaded.
std::optional<int32_t> CurrentLevel(const MetaContext& meta);

// The settings button's dot and the settings' account area point at the
// login popup: a player past level 9 who never opened it.
bool LoginPopupNotification(const MetaContext& meta);

}  // namespace PlayerLevelExtensions
