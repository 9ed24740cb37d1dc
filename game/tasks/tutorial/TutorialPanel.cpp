#include "game/tasks/tutorial/TutorialPanel.h"

#include <algorithm>

#include "framework/utils/Dbg.h"
#include "game/tasks/tutorial/ITutorialStep.h"
#include "game/tasks/tutorial/TutorialFlow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIPopupShortcut.h"

void TutorialPanel::ShowStep(const TutorialStepNode* step, bool clearOfPopups) {
  LeaveStep();
  currentStep = step;
  if (step == nullptr) return;
  const std::vector<std::string> open = UIPopupShortcutBase::OpenPopups();
  std::erase_if(startupPopups,
                [&](const std::string& id) { return std::find(open.begin(), open.end(), id) == open.end(); });
  if (!clearOfPopups) {
    popupsUnder = open;
    std::erase_if(popupsUnder, [&](const std::string& id) {
      return std::find(startupPopups.begin(), startupPopups.end(), id) != startupPopups.end();
    });
  }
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
  if (currentStepInstance.get() == instance) Refresh();
}

void TutorialPanel::LeaveStep() {
  engine::GameObject* instance = currentStepInstance.get();
  std::vector<ITutorialStep*> leaving;
  leaving.swap(stepObjects);
  currentStepInstance = nullptr;
  popupsUnder.clear();
  SetPaused(false);
  if (instance == nullptr) return;
  for (ITutorialStep* behaviour : leaving) behaviour->Exit();
  // Destroyed at the end of the frame: the step that asked to leave may be
  // running one of its own handlers right now.
  instance->SetActive(false);
  instance->engine().Destroy(instance);
}

void TutorialPanel::HoldStartupPopups() {
  startupPopups = UIPopupShortcutBase::OpenPopups();
  Refresh();
}

void TutorialPanel::Refresh() {
  const std::vector<std::string> open = UIPopupShortcutBase::OpenPopups();
  // A popup the step was shown over, or one of the start-up's, that has
  // closed counts as new when it opens again.
  const auto closed = [&](const std::string& id) { return std::find(open.begin(), open.end(), id) == open.end(); };
  std::erase_if(startupPopups, closed);
  if (currentStepInstance.get() == nullptr) return SetPaused(false);
  std::erase_if(popupsUnder, closed);
  const bool covered = std::any_of(open.begin(), open.end(), [&](const std::string& id) {
    return std::find(popupsUnder.begin(), popupsUnder.end(), id) == popupsUnder.end();
  });
  SetPaused(covered);
}

void TutorialPanel::SetPaused(bool pause) {
  if (pause == paused) return;
  paused = pause;
  if (ui::CanvasGroup* canvasGroup = Group()) {
    canvasGroup->SetAlpha(pause ? 0 : 1);
    canvasGroup->SetBlocksRaycasts(!pause);
    canvasGroup->SetInteractable(!pause);
  }
  const std::vector<ITutorialStep*> behaviours = stepObjects;
  for (ITutorialStep* behaviour : behaviours) {
    if (pause)
      behaviour->Pause();
    else
      behaviour->Resume();
  }
}

ui::CanvasGroup* TutorialPanel::Group() {
  if (!group) {
    ui::CanvasGroup* found = gameObject()->GetComponent<ui::CanvasGroup>();
    group = found != nullptr ? found : gameObject()->AddComponent<ui::CanvasGroup>();
  }
  return group.get();
}

void TutorialPanel::OnPopupOpened(UIPopupLayer*, const PopupEventArgs&) { Refresh(); }

void TutorialPanel::OnPopupClosed(const std::string&) { Refresh(); }

void TutorialPanel::OnEnable() {
  if (listening) return;
  UIPopupLayer::OnPopupOpen.Subscribe({this, &TutorialPanel::OnPopupOpened});
  UIPopupShortcutBase::OnPopupClose.Subscribe({this, &TutorialPanel::OnPopupClosed});
  listening = true;
}

void TutorialPanel::OnDisable() {
  if (!listening) return;
  UIPopupLayer::OnPopupOpen.Unsubscribe({this, &TutorialPanel::OnPopupOpened});
  UIPopupShortcutBase::OnPopupClose.Unsubscribe({this, &TutorialPanel::OnPopupClosed});
  listening = false;
}

// Popups shown before the UI scene loads raise no opening: caught here, a
// frame late at most.
void TutorialPanel::LateUpdate() { Refresh(); }

void TutorialPanel::OnDestroy() {
  OnDisable();
  stepObjects.clear();
  currentStepInstance = nullptr;
  currentStep = nullptr;
}
