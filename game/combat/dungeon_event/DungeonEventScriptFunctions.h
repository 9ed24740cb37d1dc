#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "StartDungeonEvent", the event's start script: gives the event entity in
// "entity" its empty track and hands out a free dungeon ticket at once.
// Running it again changes nothing.
class StartDungeonEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EndDungeonEvent", the event's end script: grants the reached free rewards
// not claimed yet, then collects the event when every stage was reached, or
// queues the ended popup that offers the rest.
class EndDungeonEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
