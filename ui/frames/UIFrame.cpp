/*
 * Takes a frame through setup, show and hide. A show hands the properties to the hooks and
 * widgets, activates the object and then runs the appear transition; a hide runs its transition
 * first and deactivates the object when that ends. isActive and isActiveButWillChange carry the
 * state between these calls and the transition callbacks.
 */
#include "ui/frames/UIFrame.h"

#include "ui/frames/UIPanel.h"
#include "ui/frames/UIPopup.h"

template class UIFrame<UIPopupProperties>;
template class UIPopup<UIPopupProperties>;
template class UIFrame<UIPanelProperties>;
template class UIPanel<UIPanelProperties>;

void UIFrameCore::Initialize(UIControlModule* newManager) {
  manager = newManager;
  gameObject()->SetActive(false);
  OnInitialized();
  transitionController = std::make_unique<TransitionController>(*gameObject());
  for (IUIWidget* widget : gameObject()->GetComponentsInChildren<IUIWidget>(true)) RegisterWidget(widget);
}

void UIFrameCore::ShowWith(const std::vector<std::string>& notified, std::function<void()> onShowed) {
  OnPropertiesSet();
  for (const std::string& name : notified) OnPropertyChanged(name);
  for (IUIWidget* widget : Widgets()) widget->OnPropertiesSet(this, ShownProperties());
  // A frame that is still hiding passes this test and appears again.
  if (isActive && !isActiveButWillChange) return;  // already open
  isActive = true;
  isActiveButWillChange = false;
  OnBeforeAppear();
  for (IUIWidget* widget : Widgets()) widget->OnBeforeAppear(this, ShownProperties());
  gameObject()->SetActive(true);
  OnAfterEnabled();
  // The frame may be gone when the transition ends, so the callback tests a Ref instead of using
  // this.
  engine::Ref<UIFrameCore> self(this);
  Controller().AnimateAppear([self, onShowed = std::move(onShowed)] {
    if (!self) return;
    self->OnAfterAppear();
    for (IUIWidget* widget : self->Widgets()) widget->OnAfterAppear(self.get(), self->ShownProperties());
    if (onShowed) onShowed();
  });
}

void UIFrameCore::Hide(std::function<void()> onHide) {
  if (!isActive) return;
  for (IUIWidget* widget : Widgets()) widget->OnBeforeDisappear(this, ShownProperties());
  OnBeforeDisappear();
  isActiveButWillChange = true;
  engine::Ref<UIFrameCore> self(this);
  Controller().AnimateDisappear([self, onHide = std::move(onHide)] {
    if (!self) return;
    self->finishingHide = true;
    self->gameObject()->SetActive(false);
    for (IUIWidget* widget : self->Widgets()) widget->OnAfterDisappear(self.get(), self->ShownProperties());
    self->OnAfterDisappear();
    // Cleared before onHide, so a show asked for there finds the frame hidden and runs in full.
    self->isActive = false;
    self->isActiveButWillChange = false;
    self->finishingHide = false;
    if (onHide) onHide();
  });
}

void UIFrameCore::SetParent(engine::GameObject* parent, int index) {
  gameObject()->SetParent(parent, false);
  // Index 0 also means last, like the negative ones.
  if (index < 1)
    gameObject()->SetAsLastSibling();
  else
    gameObject()->SetSiblingIndex(index);
}

void UIFrameCore::RegisterWidget(IUIWidget* widget) {
  widgets.push_back(widget);
  widget->OnRegistered(this);
}

void UIFrameCore::UnregisterWidget(IUIWidget* widget) {
  std::erase(widgets, widget);
  widget->OnUnregistered(this);
}

TransitionController& UIFrameCore::Controller() {
  // Serves a transition registered before Initialize has made the controller.
  if (!transitionController) transitionController = std::make_unique<TransitionController>(*gameObject());
  return *transitionController;
}
