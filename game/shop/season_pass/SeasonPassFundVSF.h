#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "SeasonPassFund": the init script of a season's fund. Makes the call's
// "entity" an order fund and a season pass ending with the season; after a
// load it takes the configured end again.
class SeasonPassFundVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
