/*
 * Shows and hides the layer behind a popup and passes a click on it to a callback. The plain
 * background switches its object on and off at once. The dark one fades a canvas group's alpha in
 * a routine and switches the object off only when the fade out ends. A new Show or Hide replaces
 * the stored callback and stops a fade still under way.
 */
#include "ui/popups/UIPopupBackground.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

const engine::FieldTable<UIPopupBackground>& UIPopupBackground::Fields() {
  static const engine::FieldTable<UIPopupBackground> table =
      engine::FieldTable<UIPopupBackground>().Field("button", &UIPopupBackground::button);
  return table;
}

const engine::FieldTable<UIDarkPopupBackground>& UIDarkPopupBackground::Fields() {
  using T = UIDarkPopupBackground;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopupBackground::Fields()).Field("fadeSpeed", &T::fadeSpeed);
  return table;
}

void UIPopupBackground::Awake() {
  // Remembers the button subscribed to, so OnDestroy unsubscribes from that one even if `button`
  // has changed since.
  subscribed_ = button;
  if (subscribed_) subscribed_->onClick.AddListener(engine::Action(this, &UIPopupBackground::OnClicked));
}

void UIPopupBackground::OnDestroy() {
  if (subscribed_) subscribed_->onClick.RemoveListener(engine::Action(this, &UIPopupBackground::OnClicked));
}

void UIPopupBackground::OnClicked() {
  // Emptied before the call, so a second click does nothing and a callback that shows the
  // background again keeps its new callback.
  std::function<void()> callback = std::exchange(onBackgroundClicked, nullptr);
  if (callback) callback();
}

void UIPopupBackground::Show(std::function<void()> callback) {
  onBackgroundClicked = std::move(callback);
  gameObject()->SetActive(true);
}

void UIPopupBackground::Hide() {
  onBackgroundClicked = nullptr;
  gameObject()->SetActive(false);
}

void UIDarkPopupBackground::Show(std::function<void()> callback) {
  onBackgroundClicked = std::move(callback);
  // Stops the old fade, or two routines would pull the alpha in opposite directions.
  if (fade_) StopRoutine(std::exchange(fade_, {}));
  if (auto* group = gameObject()->GetComponent<ui::CanvasGroup>()) group->SetBlocksRaycasts(true);
  gameObject()->SetActive(true);
  StartFade(1, nullptr);
}

void UIDarkPopupBackground::Hide() {
  onBackgroundClicked = nullptr;
  // An inactive background has nothing to fade, but its callback is already dropped above.
  if (!gameObject()->activeInHierarchy()) return;
  if (fade_) StopRoutine(std::exchange(fade_, {}));
  // Fading out, it no longer catches the taps meant for the world under it.
  if (auto* group = gameObject()->GetComponent<ui::CanvasGroup>()) group->SetBlocksRaycasts(false);
  engine::Ref<UIDarkPopupBackground> self(this);
  StartFade(0, [self] {
    if (self) self->gameObject()->SetActive(false);
  });
}

void UIDarkPopupBackground::StartFade(float toAlpha, std::function<void()> onComplete) {
  // The routine runs up to its first wait inside StartRoutine; fadeRunning_ then tells whether it
  // is still going.
  const engine::RoutineHandle handle = StartRoutine(Fade(toAlpha, std::move(onComplete)));
  // A fade that ended inside its first step keeps no handle.
  if (fadeRunning_) fade_ = handle;
}

engine::Routine UIDarkPopupBackground::Fade(float toAlpha, std::function<void()> onComplete) {
  ui::CanvasGroup* group = gameObject()->GetComponent<ui::CanvasGroup>();
  if (!group) co_return;
  fadeRunning_ = true;
  const float start = group->alpha();
  const float direction = toAlpha - start >= 0 ? 1.0f : -1.0f;
  if (start == toAlpha) {
    group->SetAlpha(toAlpha);
    fadeRunning_ = false;
    if (onComplete) onComplete();
    co_return;
  }
  while (true) {
    co_await engine::NextFrame{};
    // Read again each frame, so changes made meanwhile count.
    const float c = group->alpha();
    // At speed 5 and 0.016 s a frame the step is 0.08, so a full fade takes 13 frames, about 0.2
    // s.
    const float n = c + direction * fadeSpeed * engine::GetTime().unscaledDeltaTime;
    group->SetAlpha(std::clamp(n, 0.0f, 1.0f));
    // Ends when the step covers what is left: from 0.96 towards 1 the step of 0.08 exceeds 0.04,
    // so the alpha is set to exactly 1.
    if (std::fabs(n - c) >= std::fabs(toAlpha - c)) {
      group->SetAlpha(toAlpha);
      fadeRunning_ = false;
      // The state is reset before the callback, which therefore sees the fade as finished.
      fade_ = {};
      if (onComplete) onComplete();
      co_return;
    }
  }
}
