#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventInterfaces.h"

namespace ui {
class RectTransform;
}

// The chat button the player may move: it follows the finger, stays whole
// inside its parent, and a drag is never a tap. Where it was left is kept.
class DraggableChatButton final : public engine::Behaviour, public engine::Reflectable, public ui::IDragHandler {
  ENGINE_REFLECT(DraggableChatButton)
  engine::Ref<ui::RectTransform> parent;
  engine::Ref<ui::RectTransform> self;

  void OnDrag(ui::PointerEventData& data) override;
};
