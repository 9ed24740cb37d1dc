/*
 * Finds the next hero skill to buy as the last unlocked index plus one.
 */
#include "game/world/hero/HeroUpgradesExtensions.h"

#include "generated/MetaContext.h"
#include "generated/game/world/hero/hero.ecs.h"

int32_t HeroUpgradesExtensions::GetNextLockedHeroSkill(const MetaContext& meta) {
  // With nothing stored the fallback is -1, so the sum is 0, the first skill.
  return (meta.hasHeroUpgrades() ? meta.heroUpgrades().lastUnlockedSkillIndex : -1) + 1;
}
