#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"

namespace engine {
class AsyncOperation;
}

// Opens the UI scene beside its own and shows some of its frames, so they
// can be looked at without playing to them: base panels by id, then one
// popup with a title and a text, or the meta screen. Customer orders and a
// warehouse stock, made first, give the orders strip its cards.
class UIFramesPreview final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(UIFramesPreview)
  std::string uiScene = "UI";
  std::vector<std::string> basePanels;
  std::string popupId;
  std::string popupTitle;
  std::string popupText;
  std::string popupButtonText;
  // One order each, as "id:amount" requirements separated by commas.
  std::vector<std::string> customerOrders;
  // "id:amount" per stored material.
  std::vector<std::string> warehouse;
  bool showMetaScreen = false;  // at its home page

  bool isShown() const { return shown_; }

 protected:
  void Start() override;

 private:
  void ShowFrames();
  void MakeOrders();
  std::shared_ptr<engine::AsyncOperation> loading_;
  bool shown_ = false;
};
