#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "UnlockMetaFeature": unlocks the feature and, with call data, records it
// under "feature" (a second unlock in one record overwrites it).
class UnlockMetaFeatureVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> feature;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
