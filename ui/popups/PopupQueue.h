#pragma once

#include <string>
#include <vector>

#include "ui/frames/IUIProperties.h"
#include "ui/popups/UIPopupLayer.h"

// Popups one at a time, first pushed first shown: the next opens when the
// one it showed has closed. Self-contained; the game's own sequencing runs on
// the action queues.
class PopupQueue {
 public:
  struct Data {
    Data(std::string popupId, PropertiesUpdate propertiesUpdate)
        : popupId(std::move(popupId)), propertiesUpdate(std::move(propertiesUpdate)) {}
    std::string popupId;
    PropertiesUpdate propertiesUpdate;  // may be empty: the defaults
  };

  PopupQueue();
  ~PopupQueue();
  PopupQueue(const PopupQueue&) = delete;
  PopupQueue& operator=(const PopupQueue&) = delete;

  // Shows it at once when the queue shows nothing.
  void Push(const std::string& popupId, PropertiesUpdate propertiesUpdate);

  const std::string& currentPopupId() const { return currentPopupId_; }
  size_t pendingCount() const { return popups_.size(); }

 private:
  void EnqueueNext();
  void OnPopupClosed(UIPopupLayer* layer, const PopupEventArgs& args);

  std::vector<Data> popups_;
  std::string currentPopupId_;
};
