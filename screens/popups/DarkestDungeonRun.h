#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/OrderedMap.h"
#include "game/core/rewards/RewardHelper.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"

class FunctionData;
class GameEntity;

// What the dungeon's screens read of a run and do to it: reward previews,
// the torch refill and the way out. Kept beside the screens until the
// dungeon's own extensions answer these.
namespace DarkestDungeonRun {

inline constexpr const char* kEventId = "dv_darkest_dungeon_event";
inline constexpr const char* kTorch = "darkest_dungeon_torch";
inline constexpr const char* kMagicalKey = "darkest_dungeon_magical_key";
inline constexpr const char* kFireballScroll = "darkest_dungeon_fireball_scroll";
inline constexpr const char* kSource = "darkest_dungeon";
inline constexpr const char* kNormalRoom = "normal";
// A refilled torch keeps enemies away for this many rooms.
inline constexpr int32_t kRefillProtector = 2;

using RewardType = DarkestDungeonExtensions_RewardType;
using Pool = DarkestDungeonConfigComponent_RewardPool;

const DarkestDungeonConfigComponent* Config();
// The configured pools of a reward type; empty without a configuration.
const std::vector<Pool>& GetRewardPool(RewardType type);
const Pool* PoolAt(RewardType type, int32_t poolIndex);
// Runs every script of the pool on `record` with the seed; false for an
// unknown pool.
bool RunPool(RewardType type, int32_t poolIndex, int32_t seed, bool sandbox, FunctionData& record);
// The run's collected rewards, previewed with their seeds.
RewardHelper::RewardData GetCurrentRewards();
// The enemy chance a room's script gives its rooms; none until the reward
// room's script is one the screens know.
std::optional<float> EnemyChanceOf(const DarkestDungeonConfigComponent_RoomData& room);
// The index of the room named `name` in the configuration, or -1.
int32_t GetRoomIndexById(const std::string& name);

GameEntity* Hero();
// Replaces the hero component with its own values so its listeners fire.
void ReplaceHero(GameEntity& hero);
// Spends one torch and lights the hero's torch again; false (nothing
// spent) without a hero or a torch.
bool UseTorch();

// The run's analytics: "quit" with the totals granted, "give_up" without.
void SendAnalytics(const std::string& type, const std::optional<OrderedMap<std::string, double>>& rewards,
                   int32_t room);
// Back to the main island, unless a state change is already under way.
void LeaveDungeon();

}  // namespace DarkestDungeonRun
