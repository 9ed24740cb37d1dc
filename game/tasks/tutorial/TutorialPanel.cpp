#include "game/tasks/tutorial/TutorialPanel.h"

#include "framework/utils/Dbg.h"
#include "game/tasks/tutorial/ITutorialStep.h"
#include "game/tasks/tutorial/TutorialFlow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

void TutorialPanel::ShowStep(const TutorialStepNode* step) {
  LeaveStep();
  currentStep = step;
  if (step == nullptr) return;
  engine::GameObject* instance = gameObject()->engine().resources().Instantiate(step->viewTemplate, gameObject());
  if (instance == nullptr) {
    Dbg::LogError("Tutorial step \"" + step->id + "\" has no view \"" + step->viewTemplate + "\"");
    return;
  }
  currentStepInstance = instance;
  instance->GetComponentsInChildren<ITutorialStep>(stepObjects);
  // A step may change the flow from its Enter; enter a copy so the list we
  // hold stays the one of this instance.
  const std::vector<ITutorialStep*> entering = stepObjects;
  for (ITutorialStep* behaviour : entering) behaviour->Enter(step->id);
}

void TutorialPanel::LeaveStep() {
  engine::GameObject* instance = currentStepInstance.get();
  std::vector<ITutorialStep*> leaving;
  leaving.swap(stepObjects);
  currentStepInstance = nullptr;
  if (instance == nullptr) return;
  for (ITutorialStep* behaviour : leaving) behaviour->Exit();
  // Destroyed at the end of the frame: the step that asked to leave may be
  // running one of its own handlers right now.
  instance->SetActive(false);
  instance->engine().Destroy(instance);
}

void TutorialPanel::OnDestroy() {
  stepObjects.clear();
  currentStepInstance = nullptr;
  currentStep = nullptr;
}
