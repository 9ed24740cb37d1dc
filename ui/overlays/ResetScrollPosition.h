#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "ui/frames/IUIWidget.h"

namespace ui {
class ScrollRect;
}

// Puts a scroll view's content back at its start each time its frame is
// about to show, and whenever a clip or button asks.
class ResetScrollPosition final : public engine::Behaviour, public engine::Reflectable, public IUIWidget {
  ENGINE_REFLECT(ResetScrollPosition)
  engine::Ref<ui::ScrollRect> scrollView;

  void ResetPosition();

  void OnRegistered(UIBase*) override {}
  void OnPropertiesSet(UIBase*, IUIProperties*) override {}
  void OnBeforeAppear(UIBase*, IUIProperties*) override { ResetPosition(); }
  void OnAfterAppear(UIBase*, IUIProperties*) override {}
  void OnBeforeDisappear(UIBase*, IUIProperties*) override {}
  void OnAfterDisappear(UIBase*, IUIProperties*) override {}
  void OnUnregistered(UIBase*) override {}
};
