#pragma once

#include <string>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "CreateFlashOffer": from level 11, with probability `chance`, one of
// `offerIds` becomes the pending flash offer, unless one is pending already.
class CreateFlashOfferVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr int32_t kMinLevel = 11;

  VelkScriptProperty<std::vector<std::string>> offerIds;
  VelkScriptProperty<float> chance;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
