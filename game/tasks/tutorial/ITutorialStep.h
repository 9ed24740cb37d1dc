#pragma once

#include <string>

// A behaviour a tutorial step runs when it is entered and left.
class ITutorialStep {
 public:
  virtual ~ITutorialStep() = default;
  virtual void Enter(const std::string& stepId) = 0;
  virtual void Exit() = 0;
  // The step's view is hidden while a popup opened after it has focus, and
  // shown again once that popup has gone. A behaviour that reaches outside
  // the view (a highlight above the popups, the input block) lets go here
  // and takes hold again on Resume.
  virtual void Pause() {}
  virtual void Resume() {}
};
