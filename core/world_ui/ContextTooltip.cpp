/*
 * Plays a tooltip's appearance and disappearance as scale tweens on its game object. Each function
 * accepts null and first kills the object's running tweens, so the latest call wins.
 */
#include "core/world_ui/ContextTooltip.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

void ContextTooltip::Close(engine::GameObject* tooltip) {
  if (tooltip == nullptr) return;
  tween::Kill(tooltip);
  tooltip->SetActive(false);
}

void ContextTooltip::PopIn(engine::GameObject* tooltip, engine::GameObject& widget) {
  if (tooltip == nullptr) return;
  tween::Kill(tooltip);
  // Growth starts from zero even when a pop-out was cut short halfway.
  tooltip->SetLocalScale({0, 0, 0});
  tooltip->SetActive(true);
  tween::Scale(tooltip, {1, 1, 1}, kSeconds).SetEase(tween::Ease::OutQuart);
  widget.SetAsLastSibling();
}

void ContextTooltip::PopOut(engine::GameObject* tooltip) {
  if (tooltip == nullptr) return;
  tween::Kill(tooltip);
  // The tween ends later, so the callback asks the Ref whether the object still exists.
  engine::Ref<engine::GameObject> held(tooltip);
  tween::Scale(tooltip, {0, 0, 0}, kSeconds).SetEase(tween::Ease::OutQuart).OnComplete([held] {
    if (engine::GameObject* object = held.get()) object->SetActive(false);
  });
}
