#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"

namespace ui {
class Button;
}

// One tab of a tabbed popup: its button reports the click, and the group
// enters and exits it.
class Tab : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Tab)
  engine::Ref<ui::Button> button;
  engine::Event<Tab*> clicked;
  engine::Event<> enter;
  engine::Event<> exit;

  void Enter() { OnEnter(); }
  void Exit() { OnExit(); }
  void OnClicked() { clicked.Invoke(this); }

  virtual void OnEnter() { enter.Invoke(); }
  virtual void OnExit() { exit.Invoke(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<>::Listener ClickListener() { return {this, &Tab::OnClicked}; }
};
