#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "StartPlinkoEvent", the event's start script: flags the record's "entity"
// as the plinko event. A preview changes nothing.
class StartPlinkoEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EnterPlinko", the event's enter script: opens the plinko state while the
// event has started.
class EnterPlinkoVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EndPlinkoEvent", the event's end script: hands the record's "entity" to
// the framework's reward collection.
class EndPlinkoEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
