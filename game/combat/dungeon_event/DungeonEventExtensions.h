#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generated/core/rewards/rewards.ecs.h"

class AbstractVelkScriptFunction;
class FunctionData;
class MetaContext;
class MetaEntity;
struct DungeonEventConfigComponent;
struct DungeonEventConfigComponent_LevelData;

// The dungeon event's reward track: its stages, their seeds, previews and grants.
namespace DungeonEventExtensions {

using Scripts = std::vector<std::shared_ptr<AbstractVelkScriptFunction>>;
using Reward = std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>;

// The one entity with the event's progression; null without a dungeon event.
MetaEntity* FindEvent(MetaContext& meta);
// The track of the event's configuration; null when it has none.
const DungeonEventConfigComponent* GetConfig(const MetaEntity& event);
const DungeonEventConfigComponent_LevelData* GetLevel(const MetaEntity& event, int32_t requirement);
// The highest stage requirement; 0 without stages.
int32_t GetLastRequirement(const DungeonEventConfigComponent& config);

// Seeds "<rotation index>_<free|paid>_<requirement>" through the text hash, so a
// preview draws exactly what the grant will give.
int32_t GetSeed(const MetaEntity& event, bool paid, int32_t requirement);
// A call record for one stage's reward: the event id as source, the
// requirement as item and the stage's seed.
FunctionData MakeRecord(const MetaEntity& event, bool paid, int32_t requirement, bool sandbox);
// Runs `scripts` with `record`; a failing script is logged and skipped.
void RunScripts(const Scripts& scripts, FunctionData& record, const std::string& eventId);
// The sandboxed preview of one stage's free or paid reward.
std::vector<Reward> Preview(const MetaEntity& event, bool paid, int32_t requirement);

// Every reward of the track not claimed yet, free before paid per stage, in
// stage order, whatever the wins: what the ended offer sells.
struct UnclaimedReward {
  int32_t requirement = 0;
  bool paid = false;
};
std::vector<UnclaimedReward> GetUnclaimedRewards(const MetaEntity& event);
// Runs the listed rewards (sandboxed for a preview) with their own seeds and
// sums them into one collection.
RewardHelper_RewardData RunUnclaimedRewards(const MetaEntity& event, const std::vector<UnclaimedReward>& rewards,
                                            bool sandbox, const std::string& source);
// Prepares the rewards' flights and shows the reward popup at once, with the
// title picture `titleVisual` (the default one when empty); nothing when they
// hold no reward.
void ShowRewards(const RewardHelper_RewardData& rewards, const std::string& titleVisual);
// The product the ended popup offers for `wins`: the last range that holds
// them; empty when none does.
std::string GetOfferProductId(const DungeonEventConfigComponent& config, int32_t wins);

}  // namespace DungeonEventExtensions
