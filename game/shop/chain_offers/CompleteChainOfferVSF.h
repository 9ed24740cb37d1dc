#pragma once

#include <cstdint>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "CompleteChainOffer": a bought step `index` of the chain offer `offerId`.
// The mark only rises, and a preview changes nothing.
class CompleteChainOfferVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> offerId;
  VelkScriptProperty<int32_t> index;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
