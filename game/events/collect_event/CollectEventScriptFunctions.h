#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "StartCollectEvent", an event's start script: prepares the collect event
// whose entity is the record's "entity" and announces it.
class StartCollectEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EndCollectEvent", an event's end script: settles the collect event whose
// entity is the record's "entity" and asks for its collection.
class EndCollectEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
