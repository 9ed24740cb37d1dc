#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace ui {
struct Finger;
}

// A tooltip that the next press anywhere closes, itself included. One is
// open at a time: opening another closes it.
class Tooltip final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Tooltip)
  static Tooltip* currentTooltip() { return currentTooltip_.get(); }

  void Open();
  void Close();
  void OnFingerDown(const ui::Finger& finger);

 protected:
  void OnDestroy() override;

 private:
  void Unsubscribe();
  static engine::Ref<Tooltip> currentTooltip_;
  bool subscribed_ = false;
};
