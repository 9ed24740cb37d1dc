#pragma once

// What the core asks of the tutorial. The tutorial service implements it and
// the composition root hands it out through the game services' locator.
class ITutorialService {
 public:
  virtual ~ITutorialService() = default;

  // While a flow runs.
  virtual bool IsTutorialActive() const = 0;
};
