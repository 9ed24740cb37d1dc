/*
 * Listens to the touch input while enabled and writes finger events into the input context as new
 * entities. Down, update and up events pass through the followed finger in currentFinger_;
 * two-finger gestures do not depend on it.
 */
#include "core/input/InputController.h"

#include "ecs/Contexts.h"
#include "generated/InputContext.h"
#include "generated/InputEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiSystem.h"

namespace {

InputEntity& CreateInput(const ui::Finger& finger) {
  InputEntity* entity = Contexts::sharedInstance().input().CreateEntity();
  entity->AddInputData(finger.lastScreenPosition, finger.screenPosition);
  return *entity;
}

}  // namespace

ui::TouchInput& InputController::touch() const { return ui::UiSystem::Of(gameObject()->engine()).touch(); }

void InputController::OnEnable() {
  ui::TouchInput& t = touch();
  t.onFingerDown.AddListener({this, &InputController::OnFingerDown});
  t.onFingerUpdate.AddListener({this, &InputController::OnFingerUpdate});
  t.onFingerUp.AddListener({this, &InputController::OnFingerUp});
  t.onGesture.AddListener({this, &InputController::OnGesture});
}

// The pairs must match those in OnEnable, or a listener would remain after disabling.
void InputController::OnDisable() {
  ui::TouchInput& t = touch();
  t.onFingerDown.RemoveListener({this, &InputController::OnFingerDown});
  t.onFingerUpdate.RemoveListener({this, &InputController::OnFingerUpdate});
  t.onFingerUp.RemoveListener({this, &InputController::OnFingerUp});
  t.onGesture.RemoveListener({this, &InputController::OnGesture});
}

void InputController::OnFingerDown(const ui::Finger& finger) {
  // Further fingers neither start a touch nor add to the count while one is followed.
  if (currentFinger_) return;
  currentFinger_ = finger.index;
  ++touchesBegun_;
  CreateInput(finger).isInputDown(true);
}

void InputController::OnFingerUpdate(const ui::Finger& finger) {
  if (!currentFinger_) return;
  if (finger.index == *currentFinger_) {
    CreateInput(finger).isInputUpdate(true);
    return;
  }
  // A second finger ends the touch, at that finger.
  CreateInput(finger).isInputUp(true);
  // The first finger may still be down; its later events are ignored until a new finger-down
  // starts a touch.
  currentFinger_.reset();
}

void InputController::OnFingerUp(const ui::Finger& finger) {
  // After a second finger has ended the touch, the real release gets here with no finger followed,
  // so the touch gets no second InputUp.
  if (!currentFinger_ || finger.index != *currentFinger_) return;
  CreateInput(finger).isInputUp(true);
  currentFinger_.reset();
}

void InputController::OnGesture(const std::vector<const ui::Finger*>& fingers) {
  if (fingers.size() != 2 || fingers[0]->isOverGui || fingers[1]->isOverGui) return;
  const ui::Finger& a = *fingers[0];
  const ui::Finger& b = *fingers[1];
  const float before = (a.lastScreenPosition - b.lastScreenPosition).Length();
  const float now = (a.screenPosition - b.screenPosition).Length();
  // Positive when the fingers close in: from 200 apart to 150 gives 50. Spreading gives a negative
  // value.
  CreateInput(a).AddInputPinch(before - now);
}
