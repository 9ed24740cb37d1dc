#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

class GameEntity;

// The base of the script functions a dungeon room runs; a room's script must
// be one of them. Its hooks build and clear what the room holds; the call
// itself gives nothing.
class DarkestDungeonRoomVSF : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override { return ScriptValue(); }
  virtual void CreateRoom(GameEntity&) const {}
  virtual void DestroyRoom(GameEntity&) const {}
  virtual void EnteredRoom(GameEntity&) const {}
  virtual void ExitedRoom(GameEntity&) const {}

 protected:
  DarkestDungeonRoomVSF() = default;
};
