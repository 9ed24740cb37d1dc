#pragma once

#include "ui/frames/UIPopup.h"

// Shown before a token-piece reward; its template plays the pieces.
class PuzzleAnimationPopup final : public UIPopup<> {
  ENGINE_REFLECT(PuzzleAnimationPopup)
};

inline const engine::FieldTable<PuzzleAnimationPopup>& PuzzleAnimationPopup::Fields() {
  static const engine::FieldTable<PuzzleAnimationPopup> table =
      engine::FieldTable<PuzzleAnimationPopup>().Inherit(UIPopup<>::Fields());
  return table;
}
