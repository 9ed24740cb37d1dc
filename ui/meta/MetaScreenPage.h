#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "ui/transitions/TransitionController.h"

// One full-screen page of the meta screen. Every page is shown while the
// screen is; only the current one is entered, which also sets the HUD's base
// panels to the page's own (or none).
class MetaScreenPage : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(MetaScreenPage)
  std::string pageId;
  std::string panels;  // resource path of the page's base-panel layout; empty for none

  const std::string& PageId() const { return pageId; }

  void Show(bool animate);
  // `onComplete` runs when the disappear transition ends, or at once.
  void Hide(bool animate, std::function<void()> onComplete);
  void Enter();
  void Exit();

 protected:
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnEnter() {}
  virtual void OnExit() {}

 private:
  std::unique_ptr<TransitionController> transitionController;
};

// The chapters page: nothing beyond the base.
class ChaptersMetaScreenPage final : public MetaScreenPage {
  ENGINE_REFLECT(ChaptersMetaScreenPage)
};
