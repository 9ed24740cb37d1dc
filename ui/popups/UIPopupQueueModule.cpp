/*
 * Owns the popup queue and forwards to it, creating it on demand.
 */
#include "ui/popups/UIPopupQueueModule.h"

#include <utility>

const engine::FieldTable<UIPopupQueueModule>& UIPopupQueueModule::Fields() {
  static const engine::FieldTable<UIPopupQueueModule> table =
      engine::FieldTable<UIPopupQueueModule>().Inherit(UIModule::Fields());
  return table;
}

void UIPopupQueueModule::Initialize() {
  if (!queue) queue = std::make_unique<PopupQueue>();
}

void UIPopupQueueModule::Destroy() { queue.reset(); }

void UIPopupQueueModule::Push(const std::string& popupId, PropertiesUpdate propertiesUpdate) {
  // Makes a queue if Destroy has dropped it or none was made yet; an existing one is kept.
  Initialize();
  queue->Push(popupId, std::move(propertiesUpdate));
}

const std::string& UIPopupQueueModule::CurrentPopupId() const {
  // Static, so the returned reference stays valid without a queue.
  static const std::string none;
  return queue ? queue->currentPopupId() : none;
}
