#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "CreatePet": the NPC of an equipped pet or worker item, run as the item's
// passive effect with the item's unique id as the call's `item`. One item
// makes at most one NPC; a preview (sandbox) makes none, nor does an id that
// names no pet or worker (logged). Returns the new entity, or the
// configuration id when nothing is made.
class CreatePetVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
