#pragma once

#include <cstdint>

#include "ui/popups/UIPopupProperties.h"

// Which ticket offer shows: tickets for diamonds (before a run) or the
// store's ticket pack (after one).
class TreasureMineTokenPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(TreasureMineTokenPopupProperties)
  enum class Type : int32_t { Diamond = 0, IAP = 1 };
  static const engine::EnumInfo& TypeNames();
  Type type = Type::Diamond;
};
