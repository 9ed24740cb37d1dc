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
// popup with a title, or the meta screen.
class UIFramesPreview final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(UIFramesPreview)
  std::string uiScene = "UI";
  std::vector<std::string> basePanels;
  std::string popupId;
  std::string popupTitle;
  bool showMetaScreen = false;  // at its home page

  bool isShown() const { return shown_; }

 protected:
  void Start() override;

 private:
  void ShowFrames();
  std::shared_ptr<engine::AsyncOperation> loading_;
  bool shown_ = false;
};
