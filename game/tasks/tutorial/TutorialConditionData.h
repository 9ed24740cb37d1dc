#pragma once

// A condition a flow's step entry holds besides its events: it reads the
// game state when asked. Conditions hold authored settings only.
class TutorialConditionData {
 public:
  virtual ~TutorialConditionData() = default;
  virtual bool IsConditionMet() const = 0;
};
