#pragma once

#include <string>
#include <vector>

#include "ui/frames/IUIProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIModule.h"

// Shows popups one after another: the next when the current one closes.
class UIPopupQueueModule final : public UIModule {
  ENGINE_REFLECT(UIPopupQueueModule)
  struct Data {
    std::string popupId;
    PropertiesUpdate propertiesUpdate;
  };

  void Initialize() override;
  void Destroy() override;
  // The manager may outlive this object; the close event must not.
  void OnDestroy() override { Destroy(); }
  void Push(const std::string& popupId, PropertiesUpdate propertiesUpdate);

  const std::string& CurrentPopupId() const { return currentPopupId; }
  size_t PendingCount() const { return popups.size(); }

 private:
  void EnqueueNext();
  void OnPopupClosed(UIPopupLayer* layer, const PopupEventArgs& args);

  std::vector<Data> popups;
  std::string currentPopupId;
};
