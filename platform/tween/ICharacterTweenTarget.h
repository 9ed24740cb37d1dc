#pragma once

#include "platform/engine/Math.h"

namespace tween {

// A text whose characters can be moved, scaled and faded one by one; a
// CharacterTweener drives it. Indices at or past CharacterCount() are never
// passed. A target that is also an engine object stops its character tweens
// when it is destroyed.
class ICharacterTweenTarget {
 public:
  virtual ~ICharacterTweenTarget() = default;
  virtual int CharacterCount() const = 0;
  // Offset from the character's laid-out place, in the text's local units.
  virtual void SetCharacterOffset(int index, engine::Vec2 offset) = 0;
  // Uniform scale about the character's centre.
  virtual void SetCharacterScale(int index, float scale) = 0;
  virtual void SetCharacterAlpha(int index, float alpha) = 0;
};

}  // namespace tween
