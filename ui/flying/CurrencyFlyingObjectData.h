#pragma once

#include <string>

#include "ui/flying/FlyingObjectData.h"

// One particle of a granted currency amount.
class CurrencyFlyingObjectData : public FlyingObjectData {
 public:
  using FlyingObjectData::FlyingObjectData;
  std::string currencyId;
  // The part of the granted amount this particle stands for; the listeners
  // of the module's events read it, the kinds do not.
  float currencyAmount = 0;
  float scale = 1;
};
