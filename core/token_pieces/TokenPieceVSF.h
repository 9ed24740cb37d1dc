#pragma once

#include <functional>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

class ActionQueueService;

// "TokenPiece": the unlock of an assembled token. Runs `exec` (the reward
// functions grant and fill the record), then, unless sandboxed, prepares the
// reward's flights and queues the puzzle animation and the reward popup.
class TokenPieceVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr const char* kQueue = "token_piece";

  VelkScriptProperty<ScriptValue> exec;

  // Where the presentation is queued: the game's queues, or null before the
  // game services exist. Tests give their own.
  static std::function<ActionQueueService*()> actionQueues;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
