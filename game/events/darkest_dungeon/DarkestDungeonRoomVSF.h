#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// The base of the script functions a dungeon room runs; a room's script must
// be one of them.
class DarkestDungeonRoomVSF : public AbstractVelkScriptFunction {
 protected:
  DarkestDungeonRoomVSF() = default;
};
