/*
 * Counts input blocks and switches the blocker object to match: a positive count activates it, and
 * SetVisibility can hide it meanwhile.
 */
#include "ui/overlays/InputBlockerUIModule.h"

#include <algorithm>

const engine::FieldTable<InputBlockerUIModule>& InputBlockerUIModule::Fields() {
  static const engine::FieldTable<InputBlockerUIModule> table =
      engine::FieldTable<InputBlockerUIModule>()
          .Inherit(UIModule::Fields())
          .Field("inputBlocker", &InputBlockerUIModule::inputBlocker);
  return table;
}

void InputBlockerUIModule::SetInputBlocked(bool block) {
  const int32_t count = inputBlock_ + (block ? 1 : -1);
  // An unblock at 0 computes -1 but stores 0, so the next block still reaches 1.
  inputBlock_ = std::max(count, 0);
  Show(count > 0);
}

void InputBlockerUIModule::SetVisibility(bool visible) { Show(visible && inputBlock_ > 0); }

void InputBlockerUIModule::Show(bool shown) {
  if (inputBlocker) inputBlocker->SetActive(shown);
}
