/*
 * Finds the season to run and pays out a season pass. Both claims collect one FunctionData record
 * per granted cell or bonus, let the configured scripts fill them, and show them in a single
 * popup. ClaimBonus then stores the new claimed count, while ClaimRewards leaves the entity
 * unmarked and relies on its caller to destroy it; a second call on the same entity would run the
 * bonuses again.
 */
#include "game/shop/season_pass/SeasonPassExtensions.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/unlocks/MetaFeatures.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/utils/UIHelper.h"

namespace SeasonPassExtensions {

namespace {

// Runs bonuses [from, to) of the season into `records`.
void RunBonuses(const ConfigEntity& config, int from, int to, std::deque<FunctionData>& records) {
  // The range excludes `to`, which lets the claimed count serve as the next index. With 2 claimed
  // of 5 earned, bonuses 2, 3 and 4 run, paid from "<season>_bonus_2" to "<season>_bonus_4". The
  // source is set before the script runs so the script can read it.
  const auto& bonus = config.seasonPassConfig().bonusFunc;
  for (int i = from; i < to; ++i) {
    FunctionData& data = records.emplace_back();
    data.source = BonusSource(config.uniqueId().id, i);
    if (bonus) bonus->Execute(&data);
  }
}

// Takes pointers to the records, so it is called after the last one is added.
void Show(const std::deque<FunctionData>& records, const std::string& title) {
  std::vector<const FunctionData*> list;
  for (const FunctionData& record : records) list.push_back(&record);
  UIHelper::ShowRewardPopup(std::string(), list, [title](RewardPopupProperties& p) { p.title = title; });
}

}  // namespace

const ConfigEntity* GetCurrentSeasonPass() {
  if (!MetaFeatures::SEASON_PASS.IsUnlocked()) return nullptr;
  // The list is a local copy of pointers, so sorting it leaves the config's own order alone.
  std::vector<ConfigEntity*> seasons = ConfigManager::GetConfig(ConfigMatcher::SeasonPassConfig());
  std::stable_sort(seasons.begin(), seasons.end(), [](const ConfigEntity* a, const ConfigEntity* b) {
    return a->creationIndex() < b->creationIndex();
  });
  const DateTime now = ShopExtensions::UtcNow();
  for (const ConfigEntity* season : seasons) {
    // Both ends are inclusive. If one season ends at the very moment another starts, both match
    // and the one created first wins.
    const SeasonPassConfigComponent& dates = season->seasonPassConfig();
    if (season->hasFundConfig() && dates.startDate <= now && dates.endDate >= now) return season;
  }
  return nullptr;
}

// Expects an entity that carries a fund; one without a season config or a level is left alone.
void ClaimRewards(MetaEntity& seasonPass) {
  const ConfigEntity* config = FundExtensions::FundConfig(seasonPass);
  if (config == nullptr || !config->hasSeasonPassConfig() || !seasonPass.hasLevel()) return;
  const int32_t reached = seasonPass.level().value;
  const auto& stages = seasonPass.fund().unlockedStages;
  std::deque<FunctionData> records;
  for (const auto& [level, scripts] : config->fundConfig().levelData) {
    // Levels above the reached one are passed over rather than ending the loop, so the result does
    // not depend on the order of `levelData`.
    if (level > reached) continue;
    for (size_t i = 0; i < scripts.size(); ++i) {
      // A script's position in its level is its stage. With level 3 reached and stages 0 and 1
      // unlocked, a level 2 of three scripts can pay cells 0 and 1, but not 2.
      const auto stage = static_cast<int32_t>(i);
      if (std::find(stages.begin(), stages.end(), stage) == stages.end() ||
          FundExtensions::IsFundRewardClaimed(seasonPass, level, stage))
        continue;
      FunctionData& data = records.emplace_back();
      data.source = FundExtensions::RewardSource(config->uniqueId().id, level, stage);
      if (scripts[i]) scripts[i]->Execute(&data);
    }
  }
  if (seasonPass.hasSeasonPass()) {
    const SeasonPassComponent& pass = seasonPass.seasonPass();
    if (pass.bonusCount > 0) RunBonuses(*config, pass.claimedBonusCount, pass.bonusCount, records);
  }
  const std::string name = config->hasInfo() ? UIHelper::Translate(config->info().name) : config->uniqueId().id;
  Show(records, "Season " + name);
}

void ClaimBonus(MetaContext& meta) {
  MetaEntity* entity = meta.seasonPassEntity();
  if (entity == nullptr) return;
  const ConfigEntity* config = FundExtensions::FundConfig(*entity);
  // A copy, so the range that is run and the claimed count stored at the end come from the same
  // values, whatever the scripts change meanwhile.
  const SeasonPassComponent pass = entity->seasonPass();
  if (config == nullptr || !config->hasSeasonPassConfig() || pass.claimedBonusCount >= pass.bonusCount) return;
  std::deque<FunctionData> records;
  RunBonuses(*config, pass.claimedBonusCount, pass.bonusCount, records);
  Show(records, std::string());
  entity->ReplaceSeasonPass(pass.endDate, pass.bonusCount, pass.bonusCount);
}

std::string BonusSource(const std::string& seasonId, int index) { return seasonId + "_bonus_" + std::to_string(index); }

}  // namespace SeasonPassExtensions
