/*
 * Animates the target's scale on pointer down and up. Both handlers stop the running routine and
 * start a new one through StartScale, which runs ScaleTo and keeps its handle in scaleRoutine_
 * until the completion callback clears it. Run numbers tell that callback and StartScale which
 * animation has ended.
 */
#include "ui/widgets/UIButton.h"

#include <utility>

#include "framework/services/GameServices.h"
#include "platform/engine/Engine.h"
#include "services/effects/EffectHandlerService.h"
#include "ui/transitions/TransitionData.h"

const engine::FieldTable<UIButton>& UIButton::Fields() {
  using T = UIButton;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("target", &T::target)
                                                 .Field("downScale", &T::downScale)
                                                 .Field("downTime", &T::downTime)
                                                 .Field("downEasing", &T::downEasing, &EaseTypeNames())
                                                 .Field("upTime", &T::upTime)
                                                 .Field("upEasing", &T::upEasing, &EaseTypeNames())
                                                 .Field("effectType", &T::effectType)
                                                 .Property("isDown", &T::isDown);
  return table;
}

void UIButton::Awake() {
  if (!target) target = gameObject();
}

void UIButton::OnEnable() {
  // Disabling drops the routine handle and can leave the target part-way scaled, so each enable
  // starts from full size.
  if (engine::GameObject* t = Target()) t->SetLocalScale(engine::Vec3::One());
}

void UIButton::OnPointerDown(ui::PointerEventData&) {
  StopScale();
  isDown_ = true;
  StartScale(engine::Vec3::One(), downScale, downTime, downEasing);
}

void UIButton::OnPointerUp(ui::PointerEventData&) {
  StopScale();
  if (!isDown_) return;
  StartScale(downScale, engine::Vec3::One(), upTime, upEasing);
  // During start-up there is no effect handler to ask yet.
  if (GameServices::IsInitialized())
    if (EffectHandlerService* effects = GameServices::EffectHandler()) effects->PlayAudio(effectType, 1, 1);
}

void UIButton::StartScale(engine::Vec3 from, engine::Vec3 to, float duration, Easing::EaseType easing) {
  if (!gameObject()->activeInHierarchy()) return;
  const uint64_t run = ++run_;
  engine::RoutineHandle handle = StartRoutine(ScaleTo(from, to, duration, easing, [this, run] {
    // A callback from an older run must not clear the handle of a newer one.
    if (run != run_) return;
    scaleRoutine_ = {};
    doneRun_ = run;
  }));
  // A zero duration ends within the first step, before the handle is back.
  if (doneRun_ != run) scaleRoutine_ = handle;
}

void UIButton::StopScale() {
  if (scaleRoutine_) StopRoutine(scaleRoutine_);
  // The scale stays where it was; the next ScaleTo sets its own start, so a quick release jumps to
  // downScale first.
  scaleRoutine_ = {};
}

engine::Routine UIButton::ScaleTo(engine::Vec3 from, engine::Vec3 to, float duration, Easing::EaseType easing,
                                  std::function<void()> onComplete) {
  engine::GameObject* object = Target();
  if (object) object->SetLocalScale(from);
  float elapsed = 0;
  while (elapsed < duration) {
    const float e = Easing::Ease(easing, 0, 1, elapsed / duration);
    // Eased values may pass 1, as elastic curves do, and overshoot the end. The z scale is held at
    // 1 until the last step.
    if (object) object->SetLocalScale({from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, 1});
    co_await engine::NextFrame{};
    // Added after the wait, so the first step shows `from` exactly. With 0.02 s frames, a 0.05 s
    // run steps at 0, 0.02 and 0.04, then ends.
    elapsed += gameObject()->engine().time().unscaledDeltaTime;
  }
  // The loop stops short of the full duration, so the exact end scale is set here.
  if (object) object->SetLocalScale(to);
  if (onComplete) onComplete();
}
