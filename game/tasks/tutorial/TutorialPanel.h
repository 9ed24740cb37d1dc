#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
class ITutorialStep;
class TutorialStepNode;

// Shows the running step's view on the tutorial canvas: an instance of the
// step's template whose step behaviours are entered and left with it.
class TutorialPanel final : public engine::Behaviour {
 public:
  // Leaves the shown step, then shows `step` (none: nothing).
  void ShowStep(const TutorialStepNode* step);

  const TutorialStepNode* CurrentStep() const { return currentStep; }
  engine::GameObject* CurrentStepInstance() const { return currentStepInstance.get(); }
  const std::vector<ITutorialStep*>& StepObjects() const { return stepObjects; }

 protected:
  void OnDestroy() override;

 private:
  void LeaveStep();

  const TutorialStepNode* currentStep = nullptr;
  engine::Ref<engine::GameObject> currentStepInstance;
  std::vector<ITutorialStep*> stepObjects;
};
