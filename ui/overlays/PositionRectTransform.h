#pragma once

#include "platform/engine/FieldTable.h"
#include "ui/overlays/RectTransformHook.h"

// Sets one coordinate of its element's anchored position from clips and
// buttons, keeping the other.
class PositionRectTransform final : public RectTransformHook, public engine::Reflectable {
  ENGINE_REFLECT(PositionRectTransform)
  void PositionX(float x);
  void PositionY(float y);
};
