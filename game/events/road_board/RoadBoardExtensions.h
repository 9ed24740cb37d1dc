#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/rewards/RewardHelper.h"

class AbstractVelkScriptFunction;
class Contexts;
class FunctionData;
struct RoadBoardComponent_RewardData;
class GameEntity;

// The rewards of the road board's tiles and of the current run, and what the
// screens ask of the board.
namespace RoadBoardExtensions {

inline constexpr const char* kEventId = "dv_road_board_event";
inline constexpr const char* kDice = "road_board_dice";
inline constexpr const char* kSource = "road_board";
inline constexpr const char* kQueue = "RoadBoard";

// (pool id, level, reward index, seed) of the reward the tile holds now;
// ("", -1, -1, -1) for a tile without a pool or with an empty list. The draw
// runs on the engine's generator seeded with seed + level, and leaves it as
// it was, so the same tile and level always name the same entry.
using TileRewardInfo = std::tuple<std::string, int32_t, int32_t, int32_t>;
TileRewardInfo GetTileRewardInfo(GameEntity& tile);

// The function the info names and its seed; (null, -1) for no pool.
std::pair<std::shared_ptr<AbstractVelkScriptFunction>, int32_t> GetTileReward(const TileRewardInfo& info);
std::pair<std::shared_ptr<AbstractVelkScriptFunction>, int32_t> GetTileReward(GameEntity& tile);

// Everything the current run has gathered, previewed in one sandbox call.
RewardHelper::RewardData GetCurrentRewards(Contexts& contexts);
RewardHelper::RewardData GetCurrentRewards();
// Runs each gathered reward's function into `record` with its own seed; the
// record says whether it grants or previews.
void RunRewards(const std::vector<RoadBoardComponent_RewardData>& rewards, FunctionData& record);

// The diamonds a skelly asks: the continue cost at the number of laps
// finished, clamped to the last entry; 0 without a configuration.
double GetSkellyCost(Contexts& contexts);
double GetSkellyCost();

// Appends the tile's current reward to the run and announces it; a tile
// without a reward adds nothing.
void AddTileRewardToRun(Contexts& contexts, GameEntity& tile);
// Marks the tile collected and raises its level by one, capped.
void CollectTile(Contexts& contexts, GameEntity& tile);

// Empties the run, starts the lap closing as a reset and puts the hero on
// the start tile: the run is lost.
void ResetRun(Contexts& contexts);

// Skips the skelly the hero stands on: pays its price, flags the tile and
// saves. False when the diamonds do not suffice.
bool SkipSkelly(Contexts& contexts);
// Flags the skelly the hero stands on as paid for and saves; the price is
// the caller's (the diamond purchase rule spends it). False without a hero.
bool MarkSkellySkipped(Contexts& contexts);
// Whether the hero stands on a skelly whose price is not paid.
bool IsOnUnpaidSkelly(Contexts& contexts);
// Gives the run up on a skelly: the run is lost, "give_up" is reported.
void GiveUp(Contexts& contexts);

// Saves the road board when the save service is there.
void Save(bool flush);

}  // namespace RoadBoardExtensions
