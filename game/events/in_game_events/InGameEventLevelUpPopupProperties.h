#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "generated/core/rewards/rewards.ecs.h"
#include "ui/popups/UIPopupProperties.h"

// The level an in-game event's island has just reached, and that level's
// reward.
class InGameEventLevelUpPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(InGameEventLevelUpPopupProperties)
  int32_t level = 0;
  std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>> rewards;
};
