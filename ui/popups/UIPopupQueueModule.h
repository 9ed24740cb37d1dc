#pragma once

#include <memory>
#include <string>

#include "ui/frames/IUIProperties.h"
#include "ui/popups/PopupQueue.h"
#include "ui/system/UIModule.h"

// Shows popups one after another: the next when the current one closes.
class UIPopupQueueModule final : public UIModule {
  ENGINE_REFLECT(UIPopupQueueModule)
  void Initialize() override;
  void Destroy() override;
  // The manager may outlive this object; the close event must not.
  void OnDestroy() override { Destroy(); }
  void Push(const std::string& popupId, PropertiesUpdate propertiesUpdate);

  const std::string& CurrentPopupId() const;
  size_t PendingCount() const { return queue ? queue->pendingCount() : 0; }

 private:
  std::unique_ptr<PopupQueue> queue;
};
