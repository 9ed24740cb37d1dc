#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "RandomPlayerItem": the configuration id of an item carrying `tag`
// (default "basic_item"), picked among those the player holds twice or more
// when there are any; repeatable with the call's seed. Null without one.
class RandomPlayerItemVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> tag;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
