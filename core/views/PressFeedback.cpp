/*
 * Tweens an object's scale to 0.85 and back to 1, killing the running tween first so a quick tap
 * leaves no two tweens on one scale.
 */
#include "core/views/PressFeedback.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

namespace PressFeedback {

void Press(engine::GameObject* object) {
  tween::Kill(object);
  tween::Scale(object, {kPressedScale, kPressedScale, 1}, kSeconds);
}

void Release(engine::GameObject* object) {
  tween::Kill(object);
  tween::Scale(object, {1, 1, 1}, kSeconds).SetEase(tween::Ease::OutBounce);
}

}  // namespace PressFeedback
