#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "EnterRoadBoard": the road board's enter script; while its event is
// Started, asks for the road-board state behind the "dice" transition.
// Nothing in a sandbox call.
class EnterRoadBoardVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EndRoadBoardEvent": the event's end script; hands the event entity
// ("entity") to the framework's reward collection and deletes the stored
// board, so the next event starts afresh.
class EndRoadBoardEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
