/*
 * Shows queued popups one after another, using the popup layer's close event as the signal to go
 * on. A non-empty current id marks the queue as busy.
 */
#include "ui/popups/PopupQueue.h"

#include <utility>

#include "framework/utils/Dbg.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

PopupQueue::PopupQueue() {
  UIPopupLayer::OnPopupClose.Subscribe(PopupEvent::Handler(this, &PopupQueue::OnPopupClosed));
}

PopupQueue::~PopupQueue() {
  // A handler built from the same object and method identifies the subscription to remove.
  UIPopupLayer::OnPopupClose.Unsubscribe(PopupEvent::Handler(this, &PopupQueue::OnPopupClosed));
}

void PopupQueue::Push(const std::string& popupId, PropertiesUpdate propertiesUpdate) {
  popups_.emplace_back(popupId, std::move(propertiesUpdate));
  if (currentPopupId_.empty()) EnqueueNext();
}

void PopupQueue::EnqueueNext() {
  // Cleared first, so an emptied queue counts as idle.
  currentPopupId_.clear();
  UIControlModule* control = UIManager::GetInstance() ? UIManager::GetModule<UIControlModule>() : nullptr;
  while (!popups_.empty()) {
    Data next = std::move(popups_.front());
    popups_.erase(popups_.begin());
    // An id that opens nothing never closes either, and would stop the queue.
    if (!control || !control->popupLayer || !control->popupLayer->IsRegistered(next.popupId)) {
      Dbg::LogWarning("The popup queue skips '" + next.popupId + "': no popup has that id");
      continue;
    }
    // Set before the popup opens, so a Push made while it opens waits its turn.
    currentPopupId_ = next.popupId;
    control->ShowPopup(next.popupId, next.propertiesUpdate);
    return;
  }
}

void PopupQueue::OnPopupClosed(UIPopupLayer*, const PopupEventArgs& args) {
  // The event is shared by all popup layers, so closings of other ids are ignored.
  if (currentPopupId_.empty() || currentPopupId_ != args.popupId) return;
  EnqueueNext();
}
