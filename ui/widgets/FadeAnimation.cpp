/*
 * Drives a canvas group's alpha over time with one routine. FadeIn and FadeOut choose the starting
 * alpha and the time, StartFade activates the group's object and starts Fade, and Fade steps the
 * alpha each frame. They share activeCoroutine_, which is set only while a fade is running and
 * tells the next call whether it is reversing one.
 */
#include "ui/widgets/FadeAnimation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

const engine::FieldTable<FadeAnimation>& FadeAnimation::Fields() {
  using T = FadeAnimation;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("canvasGroup", &T::canvasGroup)
                                                 .Field("fadeInDuration", &T::fadeInDuration)
                                                 .Field("fadeOutDuration", &T::fadeOutDuration)
                                                 .Field("disableOnFadeOut", &T::disableOnFadeOut)
                                                 .Method("FadeIn", &T::FadeIn)
                                                 .Method("FadeOut", &T::FadeOut);
  return table;
}

void FadeAnimation::FadeIn() {
  ui::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  float duration = fadeInDuration, from = 0;
  if (activeCoroutine_) {
    from = group->alpha();
    StopRoutine(activeCoroutine_);
    activeCoroutine_ = {};
    // Only the remaining distance is timed: a fade-out caught at alpha 0.6 leaves 0.4 to go, so
    // 0.25 s becomes 0.1 s. With no fade running, the start is 0 whatever alpha the group has.
    duration *= 1 - from;
  }
  StartFade(from, 1, duration, false);
}

void FadeAnimation::FadeOut() {
  ui::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  float duration = fadeOutDuration, from = 1;
  if (activeCoroutine_) {
    from = group->alpha();
    StopRoutine(activeCoroutine_);
    activeCoroutine_ = {};
    duration *= from;
  }
  StartFade(from, 0, duration, disableOnFadeOut);
}

void FadeAnimation::StartFade(float from, float to, float duration, bool disableOnComplete) {
  // An earlier fade-out may have deactivated this object. The reference is not checked here, so
  // callers must have done so.
  canvasGroup->gameObject()->SetActive(true);
  fadeDuration_ = duration;
  const engine::RoutineHandle handle = StartRoutine(Fade(from, to, duration, disableOnComplete));
  // A fade with no time has already ended inside the call.
  if (duration > 0) activeCoroutine_ = handle;
}

engine::Routine FadeAnimation::Fade(float from, float to, float duration, bool disableOnComplete) {
  float elapsed = 0;
  while (elapsed < duration) {
    // Looked up again every frame, since the group can go away while the routine waits.
    if (ui::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(from + (to - from) * elapsed / duration);
    elapsed += gameObject()->engine().time().deltaTime;
    co_await engine::NextFrame{};
  }
  // Cleared before the group check, so IsFading() turns false even when the group is gone.
  activeCoroutine_ = {};
  ui::CanvasGroup* group = canvasGroup.get();
  if (!group) co_return;
  group->SetAlpha(to);
  if (disableOnComplete) group->gameObject()->SetActive(false);
}
