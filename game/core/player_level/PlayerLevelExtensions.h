#pragma once

#include <cstdint>

struct PlayerLevelConfigComponent_Data;

// The level table of the configuration entity "player_level_data"; levels
// past its end read its last entry. A missing or empty table throws.
namespace PlayerLevelExtensions {

int32_t GetRequiredXpToLevelUp(int32_t level);
const PlayerLevelConfigComponent_Data& GetLevelData(int32_t level);
int32_t GetTotalLevel();
// The player's level has reached the table's last entry.
bool IsLevelMaxed();

}  // namespace PlayerLevelExtensions
