/*
 * Answers a request flag on an entity by refilling its advert chances, unless a reset date is
 * still ahead. Requests come through the collector, or through Initialize for a flag that is
 * already up at start. A refill stores the configured number of chances and the next date from the
 * cron expression.
 */
#include "screens/energy/RefreshEnergyAdChancesSystem.h"

#include <optional>

#include "ecs/Contexts.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/screens/energy/energy.ecs.h"
#include "platform/cron/CronExpression.h"

RefreshEnergyAdChancesSystem::RefreshEnergyAdChancesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::RefreshEnergyAdChances())),
      config(contexts.config()),
      meta(contexts.meta()) {}

void RefreshEnergyAdChancesSystem::Initialize() {
  MetaEntity* energy = ContextsExtensions::GetEntityWithUniqueId(meta, "energy");
  if (energy && energy->isRefreshEnergyAdChances()) Refresh(*energy);
}

void RefreshEnergyAdChancesSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* entity : entities) Refresh(*entity);
}

void RefreshEnergyAdChancesSystem::Refresh(MetaEntity& entity) {
  const DateTime now = LevelRecord::UtcNow();
  // At exactly the reset date it still waits. Without a stored date it doesn't wait at all.
  const bool waiting =
      entity.hasEnergyAdChance() && entity.energyAdChance().resetDate && !(now > *entity.energyAdChance().resetDate);
  if (!waiting && config.hasEnergyConfig()) {
    const EnergyConfigComponent& energy = config.energyConfig();
    // Stays empty when there is no cron expression or no next occurrence; the next request then
    // refills at once.
    std::optional<DateTime> next;
    if (energy.adEnergyChanceResetCron)
      if (std::optional<int64_t> at = energy.adEnergyChanceResetCron->GetNextOccurrence(now.ticks))
        next = DateTime{*at};
    entity.ReplaceEnergyAdChance(next, energy.adEnergyChances);
  }
  // Cleared even when nothing was refilled, so that a later request can raise the flag anew.
  entity.isRefreshEnergyAdChances(false);
}
