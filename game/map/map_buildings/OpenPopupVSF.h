#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "OpenPopup": shows the popup `popupId` with its default properties when
// the optional `condition` holds; returns nothing.
class OpenPopupVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> popupId;
  VelkScriptProperty<bool> condition;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
