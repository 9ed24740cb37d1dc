/*
 * Shared golden-bush rules that keep no state of their own: which level row applies, whether the
 * latest boost still runs, and when the advert chances refill. Callers pass in the contexts and
 * the current time.
 */
#include "game/island/golden_bush/GoldenBushExtensions.h"

#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "platform/cron/CronExpression.h"

namespace GoldenBushExtensions {

const GoldenBushConfigComponent_Level* GetGoldenBushLevelData(ConfigContext& config, int32_t currentLevel) {
  if (!config.hasGoldenBushConfig()) return nullptr;
  const auto& levels = config.goldenBushConfig().levels;
  // Needs rows in ascending level order. With rows for levels 1, 5 and 10, level 7 stops at row 10
  // and gets row 5, while level 0 stops at the first row and gets null.
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].level > currentLevel) return i == 0 ? nullptr : &levels[i - 1];
  }
  return levels.empty() ? nullptr : &levels.back();
}

const GoldenBushConfigComponent_Level* GetGoldenBushLevelData(ConfigContext& config, const MetaContext& meta) {
  return GetGoldenBushLevelData(config, meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1);
}

bool IsGoldenBushBoosterActive(const MetaContext& meta, DateTime now, double& remainingTime, double& totalTime) {
  remainingTime = 0;
  totalTime = 1;
  if (!meta.hasGoldenBushes() || meta.goldenBushes().boosts.empty()) return false;
  const auto& [start, end] = meta.goldenBushes().boosts.back();
  // For a 300-second window begun 100 seconds ago this gives 200 of 300; once it is over, the
  // remainder is zero or negative.
  remainingTime = end.SecondsSince(now);
  totalTime = end.SecondsSince(start);
  return remainingTime > 0;
}

std::optional<DateTime> NextChancesReset(const GoldenBushConfigComponent& config, DateTime now) {
  if (!config.chancesResetCronExpression) return std::nullopt;
  const std::optional<int64_t> next = config.chancesResetCronExpression->GetNextOccurrence(now.ticks);
  if (!next) return std::nullopt;
  return DateTime{*next};
}

}  // namespace GoldenBushExtensions
