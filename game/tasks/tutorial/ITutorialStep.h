#pragma once

#include <string>

// A behaviour a tutorial step runs when it is entered and left.
class ITutorialStep {
 public:
  virtual ~ITutorialStep() = default;
  virtual void Enter(const std::string& stepId) = 0;
  virtual void Exit() = 0;
};
