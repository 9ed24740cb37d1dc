#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "IsRepeatedOfferReady": whether the call's repeating offer may show again:
// never bought or expired, or its interval passed since; never again for a
// bought offer that shows only to those who did not buy it.
class IsRepeatedOfferReadyVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
