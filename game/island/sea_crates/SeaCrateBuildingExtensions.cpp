/*
 * Asks the config's cron schedule for its next moment, passing ticks in and wrapping ticks back
 * into a DateTime, so no unit conversion happens on either side.
 */
#include "game/island/sea_crates/SeaCrateBuildingExtensions.h"

#include <cstdint>

#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "platform/cron/CronExpression.h"

namespace SeaCrateBuildingExtensions {

std::optional<DateTime> NextChancesReset(const SeaCrateConfigComponent& config, DateTime now) {
  if (!config.chancesResetCronExpression) return std::nullopt;
  const std::optional<int64_t> next = config.chancesResetCronExpression->GetNextOccurrence(now.ticks);
  if (!next) return std::nullopt;
  return DateTime{*next};
}

}  // namespace SeaCrateBuildingExtensions
