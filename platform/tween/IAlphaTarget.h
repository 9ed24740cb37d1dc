#pragma once

namespace tween {

// Anything with a colour whose alpha a fade may drive (images, texts, canvas
// groups, sprites). A target that is also an engine object stops its fades
// when it is destroyed.
class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace tween
