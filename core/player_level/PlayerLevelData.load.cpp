#include <string>

#include "ecs/support/ConfigText.h"
#include "generated/core/player_level/player_level.ecs.h"

// "-" items are placeholders in the level table, not feature names.
void LoadPlayerLevelData(PlayerLevelConfigComponent_Data& value) {
  if (value.featureString.empty()) return;
  value.features.clear();
  for (std::string& item : config_text::SplitComma(value.featureString))
    if (item != "-") value.features.push_back(std::move(item));
}
