#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

class MetaEntity;

// A script value that can change while a world is played. AddListener puts
// on `listener` the trigger component that fires when the value changes.
class VelkScriptDynamicValue : public AbstractVelkScriptFunction {
 public:
  virtual void AddListener(MetaEntity& listener) const = 0;
};
