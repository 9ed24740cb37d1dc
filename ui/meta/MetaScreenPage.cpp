/*
 * Runs the life of a meta screen page: Show and Hide drive its transition, Enter and Exit swap the
 * HUD's base panels, and each then calls the matching hook for subclasses. The transition
 * controller is made on the first Show and kept, so a page hidden before it was ever shown has
 * nothing to animate.
 */
#include "ui/meta/MetaScreenPage.h"

#include <utility>

#include "framework/utils/Dbg.h"
#include "platform/engine/GameObject.h"
#include "ui/panels/UIBasePanels.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

void ClearBasePanels() {
  if (!UIManager::IsInitialized()) return;
  if (auto* control = UIManager::GetModule<UIControlModule>()) control->SetBasePanels(PanelLayout{}, true);
}

}  // namespace

const engine::FieldTable<MetaScreenPage>& MetaScreenPage::Fields() {
  using T = MetaScreenPage;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("pageId", &T::pageId)
                                                 .Field("panels", &T::panels)
                                                 .Method("Enter", &T::Enter)
                                                 .Method("Exit", &T::Exit);
  return table;
}

const engine::FieldTable<ChaptersMetaScreenPage>& ChaptersMetaScreenPage::Fields() {
  static const engine::FieldTable<ChaptersMetaScreenPage> table =
      engine::FieldTable<ChaptersMetaScreenPage>().Inherit(MetaScreenPage::Fields());
  return table;
}

void MetaScreenPage::Show(bool animate) {
  if (!transitionController) transitionController = std::make_unique<TransitionController>(*gameObject());
  if (animate) transitionController->AnimateAppear(nullptr);
  OnShow();
}

// OnHide does not wait for the animation to end: it runs as soon as AnimateDisappear returns.
// Without an animation, onComplete runs first and OnHide after it.
void MetaScreenPage::Hide(bool animate, std::function<void()> onComplete) {
  if (animate && transitionController) {
    transitionController->AnimateDisappear(std::move(onComplete));
  } else if (onComplete) {
    onComplete();
  }
  OnHide();
}

void MetaScreenPage::Enter() {
  if (panels.empty()) {
    ClearBasePanels();
  } else {
    std::string error;
    // The layout is loaded even when there is no UI manager to show it, so a broken one is still
    // logged.
    if (auto layout = UIBasePanels::Load(panels, error)) {
      if (UIManager::IsInitialized()) layout->LoadBasePanels(true);
    } else {
      // A broken layout hides the previous page's panels all the same.
      Dbg::LogError("The meta screen page " + pageId + " has no base panels: " + error);
      ClearBasePanels();
    }
  }
  OnEnter();
}

void MetaScreenPage::Exit() {
  // A page without a layout set no panels in Enter, so it has none to take down.
  if (!panels.empty()) ClearBasePanels();
  OnExit();
}
