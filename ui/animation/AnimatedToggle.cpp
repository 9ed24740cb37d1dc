/*
 * Switches a bool state and moves a knob to the matching end of its background, recolouring the
 * background as well. A click goes through SetValue and then raises the change event. SetValue
 * either starts the Slide coroutine or, on an inactive object, calls Place, and both take their
 * end point from KnobTarget.
 */
#include "ui/animation/AnimatedToggle.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

const engine::FieldTable<AnimatedToggle>& AnimatedToggle::Fields() {
  using T = AnimatedToggle;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("backgroundImage", &T::backgroundImage)
                                                 .Field("onColor", &T::onColor)
                                                 .Field("offColor", &T::offColor)
                                                 .Field("toggleImage", &T::toggleImage)
                                                 .Field("animationSpeed", &T::animationSpeed)
                                                 .Property("IsOn", &T::IsOn)
                                                 .Event("onChange", &T::onChange_)
                                                 .Method("SetValue", &T::SetValue);
  return table;
}

void AnimatedToggle::Awake() {
  button_ = gameObject()->GetComponent<ui::Button>();
  if (ui::Button* button = button_.get()) button->onClick.AddListener({this, &AnimatedToggle::OnClick});
}

void AnimatedToggle::OnDestroy() {
  if (ui::Button* button = button_.get()) button->onClick.RemoveListener({this, &AnimatedToggle::OnClick});
}

void AnimatedToggle::OnClick() {
  SetValue(!isOn_);
  // Raised after SetValue, so listeners that read IsOn already see the new state.
  onChange_.Invoke(isOn_);
}

float AnimatedToggle::KnobTarget(bool on) const {
  if (!on) return kMargin;
  const ui::RectTransform* background =
      backgroundImage ? ui::RectTransform::Of(*backgroundImage->gameObject()) : nullptr;
  const float backgroundWidth = background ? background->rect().width : 0;
  const float knobWidth = toggleImage ? toggleImage->rect().width : 0;
  // A background 100 wide with a knob 40 wide gives 100 - 40 - 5 = 55 for on, against 5 for off. A
  // missing background or knob counts as width 0.
  return backgroundWidth - knobWidth - kMargin;
}

void AnimatedToggle::SetBackgroundColor() const {
  if (ui::Image* background = backgroundImage.get()) background->SetColor(isOn_ ? onColor : offColor);
}

void AnimatedToggle::SetValue(bool on) {
  isOn_ = on;
  // The earlier slide has to stop first, or two coroutines would pull the same knob toward
  // different ends.
  if (cr_) StopRoutine(cr_);
  cr_ = {};
  if (!gameObject()->activeInHierarchy()) {
    Place();
    return;
  }
  cr_ = StartRoutine(Slide());
}

void AnimatedToggle::Place() {
  if (ui::RectTransform* knob = toggleImage.get()) {
    ui::Vec2 p = knob->anchoredPosition();
    p.x = KnobTarget(isOn_);
    knob->SetAnchoredPosition(p);
  }
  SetBackgroundColor();
}

engine::Routine AnimatedToggle::Slide() {
  // The end point is read once, so a background resized during the slide does not change where
  // this slide ends.
  const float target = KnobTarget(isOn_);
  SetBackgroundColor();
  ui::RectTransform* knob = toggleImage.get();
  if (!knob) co_return;
  ui::Vec2 p = knob->anchoredPosition();
  const float direction = target >= p.x ? 1.0f : -1.0f;
  if (p.x != target) {
    co_await engine::NextFrame{};
    for (;;) {
      // Fetched again after each wait, because the knob may have gone while the coroutine was
      // suspended.
      knob = toggleImage.get();
      if (!knob) co_return;
      p = knob->anchoredPosition();
      const float remaining = std::fabs(target - p.x);
      const float step = animationSpeed * gameObject()->engine().time().deltaTime;
      // At speed 400 a frame of 0.02 s moves 8 units; with 5 left the loop ends and the exact
      // target is written below, so the knob never overshoots.
      if (step >= remaining) break;
      p.x += direction * step;
      knob->SetAnchoredPosition(p);
      co_await engine::NextFrame{};
    }
  }
  p.x = target;
  knob->SetAnchoredPosition(p);
  cr_ = {};
}
