#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

// An offer content's own colours, which the offer popup dresses itself in
// while it shows that content.
class OfferPopupTheme final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(OfferPopupTheme)
  engine::Color backgroundColor1{255, 255, 255, 255};
  engine::Color backgroundColor2{255, 255, 255, 255};
  engine::Color titleBGColor{255, 255, 255, 255};
};
