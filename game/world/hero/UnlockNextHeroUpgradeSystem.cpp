/*
 * Carries out requests to buy the next hero skill. Each request entity leads to one attempt, which
 * checks the ladder, the player's level and the price, in that order, before anything is changed.
 * A successful purchase stores the new index, applies the hero's stats and then reports the event.
 */
#include "game/world/hero/UnlockNextHeroUpgradeSystem.h"

#include <string>

#include "core/currencies/CurrencyExtensions.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "game/world/hero/HeroUpgradesExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

UnlockNextHeroUpgradeSystem::UnlockNextHeroUpgradeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::UnlockHeroUpgrade())), contexts_(contexts) {}

// Accepts every request, since the conditions of the purchase are tested in Unlock.
bool UnlockNextHeroUpgradeSystem::Filter(MetaEntity&) { return true; }

void UnlockNextHeroUpgradeSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* request : entities) {
    Unlock();
    // Happens after a refused attempt too, so a request is not tried again later.
    request->Destroy();
  }
}

void UnlockNextHeroUpgradeSystem::Unlock() {
  MetaContext& meta = contexts_.meta();
  const ConfigContext& config = contexts_.config();
  if (!config.hasHeroUpgradeConfig()) return;
  const auto& skills = config.heroUpgradeConfig().skills;
  // Read afresh for each request, so two in one batch can buy two skills in a row.
  const int32_t next = HeroUpgradesExtensions::GetNextLockedHeroSkill(meta);
  // With 4 skills, a stored index of 2 gives 3, the last one; a stored 3 gives 4 and stops here.
  if (next < 0 || next >= static_cast<int32_t>(skills.size())) return;
  const auto& skill = skills[static_cast<size_t>(next)];
  // A player without a level component counts as level 1.
  const int32_t level = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1;
  if (level < skill.unlockLevel) return;
  // The price is tested again here, as it may have changed since the tap,
  // and the skill is given only once the spend went through.
  if (skill.unlockCost > 0) {
    if (!CurrencyExtensions::CanAfford(meta, skill.unlockCostCurrency, skill.unlockCost)) return;
    if (!CurrencyExtensions::SpendCurrency(meta, skill.unlockCostCurrency, skill.unlockCost,
                                           CurrencyEventData{"hero_upgrade", std::to_string(next)}))
      return;
  }
  if (MetaEntity* upgrades = meta.heroUpgradesEntity())
    upgrades->ReplaceHeroUpgrades(next);
  else
    meta.SetHeroUpgrades(next);
  // Comes after the index is stored, so the stats are applied with the purchase already recorded.
  if (MetaEntity* hero = meta.heroStatsEntity()) UnitStatExtensions::ApplyStats(*hero);
  TutorialEvents::HeroUpgradePurchased.SendEvent();
  // Analytics is optional: without it the purchase still stands.
  if (GameServices::IsInitialized() && GameServices::AnalyticsHandler() != nullptr)
    GameServices::AnalyticsHandler()->SendHeroUpgradeEvent(next);
}
