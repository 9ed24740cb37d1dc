#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "generated/game/events/treasure_mine/treasure_mine.ecs.h"

class MetaContext;
class MetaEntity;

// The treasure mine's floors and one run of it: what a floor holds, how the
// run moves down, and what its taken chests pay.
namespace TreasureMineExtensions {

inline constexpr const char* kEventId = "dv_treasure_mine_event";
inline constexpr const char* kTicket = "treasure_mine_ticket";
inline constexpr int32_t kGrandPrizeFloor = 50;
inline constexpr int32_t kTreasureRoomEvery = 5;
// Fewer tickets than this after a run offers more.
inline constexpr double kTicketOfferBelow = 5;

// Null when the content has no mine.
const TreasureMineConfigComponent* Config();
// Null when the content has no pool of that name.
const TreasureMineRewardPoolConfig* Pool(const std::string& rarity);

// The floor as generated. A weighted floor draws its pool and distinct ids
// (three beside a skeleton, else four) from the engine's generator; a floor
// of predefined pools draws from `finalRewardSeed` and leaves the generator
// where it was, so everyone of one instance sees the same floor. Throws
// std::out_of_range for a floor the content lacks, or a pool with too few ids.
TreasureMineFloorData GetFloor(int32_t floor, int32_t finalRewardSeed, bool noEnemy);
// Replaces the run with its own values, so its listeners hear of changes
// made in place.
void UpdateTreasureMine(MetaContext& meta);

// The seed of an instance's final floor: the hash of its unique run id.
int32_t FinalRewardSeed(const MetaEntity& event);
// The event's entity while it is flagged as the mine's; null otherwise.
MetaEntity* GetEvent(MetaContext& meta);
// A fresh run on an entity of its own, at floor 0, started now.
MetaEntity* CreateRun(MetaContext& meta, int32_t finalRewardSeed);

// The next floor: one deeper, a protected floor used up, and its content.
void MoveToNextFloor(MetaContext& meta);
// Keeps a taken chest for the payout.
void AddReward(MetaContext& meta, const TreasureMineComponent_RewardData& reward);
// The toll after the run's skeletons so far: the list's last price repeats.
double GetContinueCost(int32_t encounterAmount);
// A paid skeleton: the next toll rises and the next floor has no skeleton.
void Continue(MetaContext& meta);
// Floors left to the next treasure room (5 on a treasure room itself).
int32_t RemainingFloorsForTreasureRoom(int32_t floor);
// Where the track of treasure floors stands for `floor`: 1 at its start, 0
// at its end. A mine too shallow to scroll stands at 1 for its first five
// floors and at 0 afterwards.
float TrackPosition(int32_t floor, int32_t maxLevel);

// Runs one chest's script with its seed into `record`: a preview in a
// sandbox, or the grant. False when its pool or id is missing.
bool RunReward(const TreasureMineComponent_RewardData& reward, bool sandbox, FunctionData& record);
// What every chest taken so far shows, previewed in sandbox runs.
RewardHelper::RewardData GetCurrentRewards(const TreasureMineComponent& mine);
// Takes the final floor's chests, each with the seed after the instance's.
void TakeFinalRewards(MetaContext& meta);

// How a run ends: what was granted and whether it reached the last floor.
struct RunEnd {
  RewardHelper::RewardData rewards;
  bool isFinished = false;
  // Few tickets are left: the ticket offer follows.
  bool offerTickets = false;
};
// Ends the run: grants every taken chest with its seed when `grant`, reports
// it as `type` and removes the run. Nothing without a run.
RunEnd EndRun(MetaContext& meta, bool grant, const std::string& type);
// Reward id -> the amounts granted under it.
OrderedMap<std::string, double> Totals(const RewardHelper::RewardData& rewards);

}  // namespace TreasureMineExtensions
