#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"

// The model of a bar that runs through levels between cumulative limits:
// it reports the value inside the current level, the level's length and the
// fraction reached, and runs to a value at `speed` levels per second, so
// every level takes the same time whatever its size. It draws nothing; its
// listeners fill images and write texts.
class UIAnimatedProgressBar final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIAnimatedProgressBar)
  enum class SourceType : int32_t { Array = 0, Func = 1 };

  engine::Event<int32_t, int32_t> OnLimitsChanged;    // left and right index
  engine::Event<float, float, float> OnValueChanged;  // value in level, length, fraction
  engine::Event<> OnAnimationStarted;
  engine::Event<> OnAnimationEnded;

  float speed = 1;
  SourceType sourceType = SourceType::Array;
  int32_t maxIndex = 0;
  std::vector<float> cumulativeLimits;
  bool repeatLast = false;
  std::function<float(int32_t)> getLimitFunc;
  int32_t currentLeftIndex = 0;
  int32_t currentRightIndex = 1;

  // Limits that do not rise strictly (from 0), or repeatLast with fewer
  // than two, would stall an animation or the search for a level: they are
  // refused with an error and the source stays as it was.
  void Initialize(std::vector<float> limits, bool repeat);
  // The function answers -1 with the first level's base (as a rule 0).
  void Initialize(std::function<float(int32_t)> limitFunc, int32_t limitCount);

  // Throws std::logic_error "Animated progressbar is not initialized" for a
  // function source without a function.
  float operator[](int32_t index) const;

  void SetValue(float value, bool animated);
  // The fraction inside the value's level; `leftLimit` gets the level's left
  // index.
  float FindPosition(float value, int32_t& leftLimit) const;
  void SetPosition(float value);

  bool IsAnimating() const { return isAnimating_; }
  float currentValue() const { return currentValue_; }

 protected:
  void Update() override;

 private:
  bool isAnimating_ = false;
  float start_ = 0;
  float target_ = 0;
  float currentValue_ = 0;
  float currentDuration_ = 0;
  float duration_ = 0;
};
