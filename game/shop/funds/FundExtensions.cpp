/*
 * Creates fund entities from configuration, unlocks their stages, answers what can be claimed and
 * runs reward scripts. The state lives in the fund's own components, while the grid and the stage
 * list are looked up by the fund's unique id through FundConfig. A change made in place to the
 * fund component has to be followed by AnnounceFund. CanClaim only answers; recording a claim is
 * left to the caller that runs the reward.
 */
#include "game/shop/funds/FundExtensions.h"

#include <algorithm>
#include <string>

#include "core/config/ConfigManager.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"

namespace FundExtensions {

MetaEntity* CreateFund(MetaContext& meta, const std::string& id) {
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  if (config == nullptr || !config->hasFundConfig()) {
    Dbg::LogError("No fund configuration " + id);
    return nullptr;
  }
  MetaEntity* fund = meta.CreateEntity();
  fund->AddUniqueId(id);
  fund->AddLevel(0);
  std::vector<int32_t> unlocked;
  const auto& iaps = config->fundConfig().stageIaps;
  // A stage whose store id is "" or "-" is free, so ids {"", "a", "-"} give unlocked stages {0,
  // 2}.
  for (size_t i = 0; i < iaps.size(); ++i)
    if (iaps[i].empty() || iaps[i] == "-") unlocked.push_back(static_cast<int32_t>(i));
  fund->AddFund(OrderedMap<int32_t, std::vector<int32_t>>{}, std::move(unlocked));
  // Runs last, so the init script already finds the id, level and fund components on the entity.
  RunInit(*config, *fund);
  return fund;
}

bool UnlockFundStage(MetaEntity& fund, int32_t stage) {
  const ConfigEntity* config = FundConfig(fund);
  if (config == nullptr || stage < 0 || static_cast<size_t>(stage) >= config->fundConfig().stageIaps.size()) {
    Dbg::LogError("The fund " + (fund.hasUniqueId() ? fund.uniqueId().id : std::string()) + " has no stage " +
                  std::to_string(stage));
    return false;
  }
  auto& stages = fund.fund().unlockedStages;
  // A second grant of one purchase (a restored receipt) changes nothing.
  if (std::find(stages.begin(), stages.end(), stage) != stages.end()) return true;
  stages.push_back(stage);
  AnnounceFund(fund);
  return true;
}

bool IsFundRewardClaimed(const MetaEntity& fund, int32_t level, int32_t stage) {
  if (!fund.hasFund()) return false;
  const auto found = fund.fund().claimedRewards.find(level);
  return found != fund.fund().claimedRewards.end() &&
         std::find(found->second.begin(), found->second.end(), stage) != found->second.end();
}

bool CanClaim(const MetaEntity& fund, int32_t level, int32_t stage) {
  const ConfigEntity* config = FundConfig(fund);
  // A non-null configuration also proves that the fund component exists, which the reads below
  // rely on.
  if (config == nullptr || !fund.hasLevel() || fund.level().value < level) return false;
  const auto& stages = fund.fund().unlockedStages;
  if (std::find(stages.begin(), stages.end(), stage) == stages.end()) return false;
  const auto cell = config->fundConfig().levelData.find(level);
  if (cell == config->fundConfig().levelData.end() || stage < 0 || static_cast<size_t>(stage) >= cell->second.size())
    return false;
  return !IsFundRewardClaimed(fund, level, stage);
}

bool HasUnclaimedReward(const MetaEntity& fund, int32_t& stage, int32_t& level) {
  stage = -1;
  level = -1;
  const ConfigEntity* config = FundConfig(fund);
  if (config == nullptr || !fund.hasLevel()) return false;
  const int32_t reached = fund.level().value;
  // Stages form the outer loop, so a higher level of an earlier unlocked stage wins over a lower
  // level of a later one. With stages {0, 2}, levels 1 and 2 reached and level 1 claimed for stage
  // 0, the answer is stage 0, level 2.
  for (const int32_t s : fund.fund().unlockedStages)
    for (const auto& [l, scripts] : config->fundConfig().levelData)
      if (reached >= l && !IsFundRewardClaimed(fund, l, s)) {
        stage = s;
        level = l;
        return true;
      }
  return false;
}

void AnnounceFund(MetaEntity& fund) {
  // The copy is needed because ReplaceFund would otherwise be given references into the very
  // component it replaces.
  const FundComponent copy = fund.fund();
  fund.ReplaceFund(copy.claimedRewards, copy.unlockedStages);
}

const ConfigEntity* FundConfig(const MetaEntity& fund) {
  if (!fund.hasFund() || !fund.hasUniqueId()) return nullptr;
  ConfigEntity* config = nullptr;
  return ConfigManager::TryGetConfig(fund.uniqueId().id, config) && config->hasFundConfig() ? config : nullptr;
}

std::string RewardSource(const std::string& fundId, int32_t level, int32_t stage) {
  return fundId + "_" + std::to_string(level) + "_" + std::to_string(stage);
}

bool RunReward(const ConfigEntity& config, int32_t level, int32_t stage, FunctionData& data) {
  const auto& grid = config.fundConfig().levelData;
  const auto found = grid.find(level);
  if (found == grid.end() || stage < 0 || static_cast<size_t>(stage) >= found->second.size()) return false;
  // A cell without a script still counts as existing: nothing runs and the result is true.
  if (const auto& script = found->second[static_cast<size_t>(stage)]) script->Execute(&data);
  return true;
}

void RunInit(const ConfigEntity& config, MetaEntity& fund) {
  const auto& init = config.fundConfig().initFunc;
  if (!init) return;
  FunctionData data;
  // Passed as the base Entity pointer, the type IslandFundVSF reads the argument as before casting
  // it down.
  data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(&fund)));
  init->Execute(&data);
}

}  // namespace FundExtensions
