#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// The start, enter and end scripts of the mini-game events.

// "StartFishingEvent" and "StartFruitNinjaEvent": flag the record's "entity"
// a mini-game event and give it its game's point track when it has none.
// Nothing in a preview.
class StartFishingEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
class StartFruitNinjaEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EnterFishing" and "EnterFruitNinja": report the game's configuration as
// "minigame_id" and, unless previewed, ask for the game's state. True.
class EnterFishingVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
class EnterFruitNinjaVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "EndMiniGameEvent": takes the event's tickets off the board and out of the
// player's hands, then asks for the event's collection.
class EndMiniGameEventVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};
