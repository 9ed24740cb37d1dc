#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/EventInterfaces.h"

// Tells its layout's listeners that a finger went down on it, so a hint can
// go away at the first touch.
class PointerListener final : public engine::Behaviour, public engine::Reflectable, public ui::IPointerDownHandler {
  ENGINE_REFLECT(PointerListener)
  engine::Event<> PointerMove;

  void OnPointerDown(ui::PointerEventData& data) override;
};
