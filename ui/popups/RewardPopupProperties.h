#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "framework/utils/OrderedMap.h"
#include "ui/popups/UIPopupProperties.h"

class AbstractVelkScriptFunction;

// What the reward popup shows: its texts, the chest, the reward entries,
// and what happens around its close.
class RewardPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(RewardPopupProperties)
  std::string title;
  std::string description;
  std::string chestVisual;
  std::string titleVisual = "default";
  // (config id, entry), one per item.
  std::vector<std::pair<std::string, RewardEntry>> items;
  OrderedMap<std::string, RewardEntry> currencies;
  OrderedMap<std::string, RewardEntry> materials;
  bool autoOpen = false;
  std::function<void()> onClose;
  bool mergeSameItems = false;
  std::string source;
  // None when doubling is not offered.
  std::optional<std::vector<std::shared_ptr<AbstractVelkScriptFunction>>> doubleRewardFunctions;
};
