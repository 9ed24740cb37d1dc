#include "ui/popups/UIPopupQueueModule.h"

#include <utility>

#include "framework/utils/Dbg.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<UIPopupQueueModule>& UIPopupQueueModule::Fields() {
  static const engine::FieldTable<UIPopupQueueModule> table =
      engine::FieldTable<UIPopupQueueModule>().Inherit(UIModule::Fields());
  return table;
}

void UIPopupQueueModule::Initialize() {
  UIPopupLayer::OnPopupClose.Subscribe(PopupEvent::Handler(this, &UIPopupQueueModule::OnPopupClosed));
}

void UIPopupQueueModule::Destroy() {
  UIPopupLayer::OnPopupClose.Unsubscribe(PopupEvent::Handler(this, &UIPopupQueueModule::OnPopupClosed));
}

void UIPopupQueueModule::Push(const std::string& popupId, PropertiesUpdate propertiesUpdate) {
  popups.push_back({popupId, std::move(propertiesUpdate)});
  if (currentPopupId.empty()) EnqueueNext();
}

void UIPopupQueueModule::EnqueueNext() {
  UIControlModule* control = UIManager::GetModule<UIControlModule>();
  while (!popups.empty()) {
    Data next = std::move(popups.front());
    popups.erase(popups.begin());
    // A popup that no frame has would never close and hold up the queue.
    if (!control || !control->popupLayer || !control->popupLayer->IsRegistered(next.popupId)) {
      Dbg::LogWarning("The popup queue skips '" + next.popupId + "': no popup has that id");
      continue;
    }
    currentPopupId = next.popupId;
    control->ShowPopup(next.popupId, next.propertiesUpdate);
    return;
  }
  currentPopupId.clear();
}

void UIPopupQueueModule::OnPopupClosed(UIPopupLayer*, const PopupEventArgs& args) {
  if (currentPopupId.empty() || currentPopupId != args.popupId) return;
  currentPopupId.clear();
  EnqueueNext();
}
