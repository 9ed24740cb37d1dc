#pragma once

#include <cstdint>
#include <functional>

#include "framework/utils/DateTime.h"
#include "ui/popups/UIPopupProperties.h"

// Which copy of the player's progress to keep.
enum class SaveSource : int32_t { Local = 0, Cloud = 1 };

// The choice between the local progress and the cloud copy: the cloud's
// player level (-1 when it is not known), when the cloud copy was written
// (the minimum date when not known), and what to do with the answer.
class SelectSavePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(SelectSavePopupProperties)
  int32_t cloudPlayerLevel = -1;
  DateTime cloudSaveDate;
  std::function<void(SaveSource)> onSelected;
};
