#include <stdexcept>
#include <string>

#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"

// The claims and the screen's previews draw from these lists without a
// further test, so a gap fails the record here rather than a claim later.
void LoadDailyRewardConfig(DailyRewardConfigComponent& component) {
  if (component.chestDayInterval < 1)
    throw std::invalid_argument("chestDayInterval must be at least 1, not " +
                                std::to_string(component.chestDayInterval));
  for (int32_t weekday = 1; weekday <= 7; ++weekday) {
    const auto found = component.dayRewardPoolList.find(weekday);
    if (found == component.dayRewardPoolList.end() || found->second.empty())
      throw std::invalid_argument("dayRewardPool has no reward for weekday " + std::to_string(weekday));
  }
  if (component.chestRewardPoolList.empty()) throw std::invalid_argument("chestRewardPool has no reward");
}
