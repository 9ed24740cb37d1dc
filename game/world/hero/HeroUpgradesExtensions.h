#pragma once

#include <cstdint>

class MetaContext;

namespace HeroUpgradesExtensions {

// The index of the skill that can be bought next: the one after the last
// bought, 0 when none is.
int32_t GetNextLockedHeroSkill(const MetaContext& meta);

}  // namespace HeroUpgradesExtensions
