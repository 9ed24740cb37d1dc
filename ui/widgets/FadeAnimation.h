#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class CanvasGroup;
}

// Fades a canvas group in or out; a fade that reverses midway takes only
// the time its remaining distance needs.
class FadeAnimation final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(FadeAnimation)
  engine::Ref<ui::CanvasGroup> canvasGroup;
  float fadeInDuration = 0.25f;
  float fadeOutDuration = 0.25f;
  bool disableOnFadeOut = false;

  void FadeIn();
  void FadeOut();
  bool IsFading() const { return static_cast<bool>(activeCoroutine_); }
  // The time the running fade was given.
  float fadeDuration() const { return fadeDuration_; }

 private:
  void StartFade(float from, float to, float duration, bool disableOnComplete);
  engine::Routine Fade(float from, float to, float duration, bool disableOnComplete);

  engine::RoutineHandle activeCoroutine_;
  float fadeDuration_ = 0;
};
