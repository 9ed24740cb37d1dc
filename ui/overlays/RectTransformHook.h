#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

// The base of the hooks that change their element's rectangle: looked up on
// first use and kept.
class RectTransformHook : public engine::Behaviour {
 protected:
  ui::RectTransform* Rect() {
    if (!rect_) rect_ = engine::Ref<ui::RectTransform>(ui::RectTransform::Of(*gameObject()));
    return rect_.get();
  }

 private:
  engine::Ref<ui::RectTransform> rect_;
};
