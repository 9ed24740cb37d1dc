#include <algorithm>
#include <stdexcept>

#include "generated/game/events/treasure_mine/treasure_mine.ecs.h"

// The deepest floor is the largest floor key, whatever the file says.
void LoadTreasureMineConfig(TreasureMineConfigComponent& component) {
  // Every skeleton's toll is read from this list; without one a run could not go on.
  if (component.enemyEncounterContinueCost.empty()) throw std::invalid_argument("enemyEncounterContinueCost is empty");
  component.maxLevel = 0;
  bool first = true;
  for (const auto& [floor, data] : component.floors) {
    component.maxLevel = first ? floor : std::max(component.maxLevel, floor);
    first = false;
  }
}

// ["-"] says "no predefined pools"; any real list replaces the weighted pools.
void LoadTreasureMineFloorData(TreasureMineConfigComponent_FloorData& value) {
  if (value.predefinedRewardPools.size() == 1 && value.predefinedRewardPools[0] == "-") {
    value.predefinedRewardPools.clear();
  } else if (!value.predefinedRewardPools.empty()) {
    value.rewardPoolWeights.clear();
  }
}
