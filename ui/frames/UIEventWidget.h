/*
 * Turns four of a frame's lifecycle calls into events without arguments, so a listener learns the
 * moment but not the frame or its properties. Registration and new properties raise nothing.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "ui/frames/IUIWidget.h"

// Raises the calls set in the scene around its frame's appear and disappear.
class UIEventWidget final : public engine::Behaviour, public engine::Reflectable, public IUIWidget {
  ENGINE_REFLECT(UIEventWidget)
  engine::Event<> onBeforeAppear;
  engine::Event<> onAfterAppear;
  engine::Event<> onBeforeDisappear;
  engine::Event<> onAfterDisappear;

  void OnRegistered(UIBase*) override {}
  void OnPropertiesSet(UIBase*, IUIProperties*) override {}
  void OnBeforeAppear(UIBase*, IUIProperties*) override { onBeforeAppear.Invoke(); }
  void OnAfterAppear(UIBase*, IUIProperties*) override { onAfterAppear.Invoke(); }
  // On a hide this comes before the frame's own hook; on a show the frame's hook runs first.
  void OnBeforeDisappear(UIBase*, IUIProperties*) override { onBeforeDisappear.Invoke(); }
  void OnAfterDisappear(UIBase*, IUIProperties*) override { onAfterDisappear.Invoke(); }
  void OnUnregistered(UIBase*) override {}
};
