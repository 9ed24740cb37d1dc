#pragma once

#include "platform/engine/GameObject.h"
#include "ui/binders/UIComponentBinder.h"

// Included by the files that instantiate a UIComponentBinder, with the
// component's own header.
template <class TTarget>
void UIComponentBinder<TTarget>::OnEnable() {
  UIBinderBase::OnEnable();
  target_ = gameObject()->template GetComponent<TTarget>();
  Refresh();
}
