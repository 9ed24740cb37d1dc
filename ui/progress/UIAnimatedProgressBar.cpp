/*
 * Turns a running total into a place within a level and moves it there over time. operator[]
 * answers a level's boundary from a list or a function, FindPosition searches those boundaries,
 * and SetPosition reports the result through the events. SetValue either jumps or sets up a run
 * that Update advances frame by frame. A source of limits has to be in place before a value is
 * set, since both ways end in that search.
 */
#include "ui/progress/UIAnimatedProgressBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/transitions/Easing.h"

namespace {

const engine::EnumInfo& SourceTypeNames() {
  static const engine::EnumInfo info{"UIAnimatedProgressBar.SourceType", {{"Array", 0}, {"Func", 1}}};
  return info;
}

}  // namespace

const engine::FieldTable<UIAnimatedProgressBar>& UIAnimatedProgressBar::Fields() {
  using T = UIAnimatedProgressBar;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("speed", &T::speed)
                                                 .Field("sourceType", &T::sourceType, &SourceTypeNames())
                                                 .Field("maxIndex", &T::maxIndex)
                                                 .Field("cumulativeLimits", &T::cumulativeLimits)
                                                 .Field("repeatLast", &T::repeatLast)
                                                 .Event("OnAnimationStarted", &T::OnAnimationStarted)
                                                 .Event("OnAnimationEnded", &T::OnAnimationEnded);
  return table;
}

void UIAnimatedProgressBar::Initialize(std::vector<float> limits, bool repeat) {
  float previous = 0;
  for (size_t i = 0; i < limits.size(); ++i) {
    // Written as a negation so that NaN is refused too. The first limit is compared with 0: {0,
    // 100} fails at index 0, {100, 300} passes.
    if (!(limits[i] > previous)) {
      Dbg::LogError("UIAnimatedProgressBar on " + gameObject()->name() + ": limit " + std::to_string(i) + " (" +
                    std::to_string(limits[i]) + ") is not above the one before (" + std::to_string(previous) +
                    "); the limits stay as they were");
      return;
    }
    previous = limits[i];
  }
  if (repeat && limits.size() < 2) {
    Dbg::LogError("UIAnimatedProgressBar on " + gameObject()->name() +
                  ": repeating the last step needs at least two limits, got " + std::to_string(limits.size()) +
                  "; the limits stay as they were");
    return;
  }
  sourceType = SourceType::Array;
  cumulativeLimits = std::move(limits);
  repeatLast = repeat;
  maxIndex = repeat ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(cumulativeLimits.size());
}

void UIAnimatedProgressBar::Initialize(std::function<float(int32_t)> limitFunc, int32_t limitCount) {
  sourceType = SourceType::Func;
  getLimitFunc = std::move(limitFunc);
  maxIndex = limitCount;
}

float UIAnimatedProgressBar::operator[](int32_t index) const {
  if (sourceType == SourceType::Func && getLimitFunc) return getLimitFunc(index);
  if (sourceType != SourceType::Array) throw std::logic_error("Animated progressbar is not initialized");
  if (index < 0) return 0;
  const auto length = static_cast<int64_t>(cumulativeLimits.size());
  if (index < length) return cumulativeLimits[static_cast<size_t>(index)];
  if (!repeatLast || length < 2) return std::numeric_limits<float>::max();
  const float last = cumulativeLimits[cumulativeLimits.size() - 1];
  const float step = last - cumulativeLimits[cumulativeLimits.size() - 2];
  // With limits {100, 300} the step is 200, so index 2 gives 300 + 200 * 1 = 500 and index 3 gives
  // 700.
  return last + step * static_cast<float>(index - length + 1);
}

// With limits {100, 300}, the value 150 stops at i = 1 and gives left index 0 and (150 - 100) /
// 200 = 0.25; 50 gives left index -1 and 0.5.
float UIAnimatedProgressBar::FindPosition(float value, int32_t& leftLimit) const {
  const UIAnimatedProgressBar& self = *this;
  int32_t i = 0;
  while (i < maxIndex && !(self[i] > value)) ++i;
  // Past the last limit the last level is kept, so the fraction exceeds 1: 400 gives 300 / 200 =
  // 1.5.
  i = std::min(i, maxIndex - 1);
  leftLimit = i - 1;
  return (value - self[i - 1]) / (self[i] - self[i - 1]);
}

void UIAnimatedProgressBar::SetPosition(float value) {
  int32_t left = 0;
  const float fraction = FindPosition(value, left);
  const UIAnimatedProgressBar& self = *this;
  OnValueChanged.Invoke(value - self[left], self[left + 1] - self[left], fraction);
  if (left != currentLeftIndex) {
    currentLeftIndex = left;
    currentRightIndex = left + 1;
    OnLimitsChanged.Invoke(left, left + 1);
  }
}

void UIAnimatedProgressBar::SetValue(float value, bool animated) {
  if (animated) {
    start_ = currentValue_;
    target_ = value;
    currentDuration_ = 0;
    // A distance in value units, not seconds; Update grows currentDuration_ in the same units.
    duration_ = std::fabs(value - currentValue_);
    isAnimating_ = true;
    OnAnimationStarted.Invoke();
    return;
  }
  const bool wasAnimating = isAnimating_;
  isAnimating_ = false;
  currentDuration_ = 0;
  start_ = target_ = currentValue_ = value;
  SetPosition(value);
  if (wasAnimating) OnAnimationEnded.Invoke();
}

void UIAnimatedProgressBar::Update() {
  if (!isAnimating_) return;
  const UIAnimatedProgressBar& self = *this;
  const float length = std::fabs(self[currentRightIndex] - self[currentLeftIndex]);
  // Moves by a share of the level last reported: length 200, speed 1 and 0.1 seconds add 20, so a
  // run over 50 reaches t = 0.4.
  currentDuration_ += gameObject()->engine().time().deltaTime * length * speed;
  const float t = currentDuration_ / duration_;
  currentValue_ = Easing::Lerp(start_, target_, std::clamp(t, 0.0f, 1.0f));
  // A run to the value already held has duration_ 0, and with no progress 0 / 0 is NaN; it has to
  // end here, or NaN would reach the listeners.
  if (t >= 1 || std::isnan(t)) {
    currentValue_ = target_;
    isAnimating_ = false;
    // The flag is cleared first, so a listener can start another run; SetPosition then reads the
    // currentValue_ the listener left.
    OnAnimationEnded.Invoke();
  }
  SetPosition(currentValue_);
}
