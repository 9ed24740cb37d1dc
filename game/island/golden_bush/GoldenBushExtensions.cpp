#include "game/island/golden_bush/GoldenBushExtensions.h"

#include "generated/ConfigContext.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"

const GoldenBushConfigComponent_Level* GoldenBushExtensions::GetGoldenBushLevelData(ConfigContext& config,
                                                                                    int32_t currentLevel) {
  if (!config.hasGoldenBushConfig()) return nullptr;
  const auto& levels = config.goldenBushConfig().levels;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].level > currentLevel) return i == 0 ? nullptr : &levels[i - 1];
  }
  return levels.empty() ? nullptr : &levels.back();
}
