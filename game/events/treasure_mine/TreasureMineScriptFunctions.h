#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "StartTreasureMineEvent", the event's start script: marks the record's
// "entity" as the treasure mine's event. Nothing for a sandbox run.
class StartTreasureMineEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EnterTreasureMine", the event's enter script: starts a run while the event
// runs and opens the mine. A run already going is reopened, not replaced.
class EnterTreasureMineVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EndTreasureMineEvent", the event's end script: asks for the collection of
// the record's "entity".
class EndTreasureMineEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
