#pragma once

// What the screens ask of the game's rating rule. The rate handler
// implements it and the composition root hands it out through the game
// services' locator.
class IRateHandler {
 public:
  virtual ~IRateHandler() = default;

  // Asks for the store's review prompt when the rule holds.
  virtual void TriggerRate() = 0;
};
