#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
namespace ui {
class CanvasGroup;
}
class ITutorialStep;
class TutorialStepNode;
class UIPopupLayer;
struct PopupEventArgs;

// Shows the running step's view on the tutorial canvas: an instance of the
// step's template whose step behaviours are entered and left with it.
// A popup opened after the step has focus over it: the whole canvas (the
// view, the darkening, the lifted board) is hidden and lets taps through,
// and the step's behaviours are paused until the popup has gone. So has a
// popup the start-up left open: no lesson is about it.
class TutorialPanel final : public engine::Behaviour {
 public:
  // Leaves the shown step, then shows `step` (none: nothing). The popups
  // open now stay under it, unless `clearOfPopups`: then the step waits for
  // every popup to close.
  void ShowStep(const TutorialStepNode* step, bool clearOfPopups = false);

  const TutorialStepNode* CurrentStep() const { return currentStep; }
  engine::GameObject* CurrentStepInstance() const { return currentStepInstance.get(); }
  const std::vector<ITutorialStep*>& StepObjects() const { return stepObjects; }
  // While a later popup covers the shown step.
  bool IsStepPaused() const { return paused; }
  // The tutorial takes the panel once the start-up is done: the popups open
  // now are the start-up's, and cover every step until they close.
  void HoldStartupPopups();
  // Looks at the open popups again; the panel also does so when one opens
  // or closes, and every frame.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void LeaveStep();
  void SetPaused(bool pause);
  void OnPopupOpened(UIPopupLayer* sender, const PopupEventArgs& args);
  void OnPopupClosed(const std::string& popupId);
  ui::CanvasGroup* Group();

  const TutorialStepNode* currentStep = nullptr;
  engine::Ref<engine::GameObject> currentStepInstance;
  std::vector<ITutorialStep*> stepObjects;
  // The popups the step was shown over, while they stay open.
  std::vector<std::string> popupsUnder;
  // The start-up's popups, while they stay open.
  std::vector<std::string> startupPopups;
  bool paused = false;
  bool listening = false;
  engine::Ref<ui::CanvasGroup> group;
};
