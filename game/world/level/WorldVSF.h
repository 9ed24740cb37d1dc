#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// A script function that follows the world's life: entering a world calls
// EnterWorld before the script first runs, leaving it calls ExitWorld, so a
// function can keep listeners for exactly the time its world is played.
class WorldVSF : public AbstractVelkScriptFunction {
 public:
  virtual void EnterWorld() = 0;
  virtual void ExitWorld() = 0;
};
