#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace ui {
class Text;
}

// Sets one side of the inner margins of the text beside it, keeping the
// other three, so animation clips can drive each side alone.
class TMPMargin final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(TMPMargin)
  // Found on first use and kept.
  ui::Text* Text();
  void SetMarginLeft(float value);
  void SetMarginTop(float value);
  void SetMarginRight(float value);
  void SetMarginBottom(float value);

 private:
  engine::Ref<ui::Text> text_;
};
