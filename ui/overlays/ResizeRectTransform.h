#pragma once

#include "platform/engine/FieldTable.h"
#include "ui/overlays/RectTransformHook.h"

// Sets the width or the height of its element's size from clips and
// buttons, keeping the other.
class ResizeRectTransform final : public RectTransformHook, public engine::Reflectable {
  ENGINE_REFLECT(ResizeRectTransform)
  void ResizeX(float width);
  void ResizeY(float height);
};
