#pragma once

#include <cstdint>
#include <string>

class ConfigEntity;
class FunctionData;
class MetaContext;
class MetaEntity;

// A fund: a grid of levels by stages, each cell one reward script. Its level
// follows the player level or completed orders; stages are free or bought.
namespace FundExtensions {

// A new fund at level 0 with its free stages unlocked, after its init
// script ran on it. Callers make sure the fund does not exist yet.
MetaEntity* CreateFund(MetaContext& meta, const std::string& id);

// Appends the stage to the unlocked ones and announces the fund; a stage
// already unlocked stays listed once. False, changing nothing, when the
// fund's configuration has no such stage.
bool UnlockFundStage(MetaEntity& fund, int32_t stage);

bool IsFundRewardClaimed(const MetaEntity& fund, int32_t level, int32_t stage);

// The stage is unlocked, the fund reached the level and the cell is in the
// grid and not claimed yet.
bool CanClaim(const MetaEntity& fund, int32_t level, int32_t stage);

// The first reached, unclaimed cell of an unlocked stage, stages in unlock
// order and levels in configuration order; false with -1 and -1 when none.
bool HasUnclaimedReward(const MetaEntity& fund, int32_t& stage, int32_t& level);

// Replaces the fund component with its own values, so listeners and
// reactive systems see a change made in place.
void AnnounceFund(MetaEntity& fund);

// The configuration of the fund entity, or none.
const ConfigEntity* FundConfig(const MetaEntity& fund);

// What pays the cell: "<fund>_<level>_<stage>".
std::string RewardSource(const std::string& fundId, int32_t level, int32_t stage);

// Runs the cell's script with `data`; false when the grid has no such cell.
bool RunReward(const ConfigEntity& config, int32_t level, int32_t stage, FunctionData& data);

// Runs the configuration's init script on the fund entity.
void RunInit(const ConfigEntity& config, MetaEntity& fund);

}  // namespace FundExtensions
