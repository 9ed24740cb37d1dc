/*
 * Shows and hides its object while a static reference tracks the open tooltip. Open subscribes to
 * finger presses and Close unsubscribes, so a closed tooltip does not listen.
 */
#include "ui/widgets/Tooltip.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiSystem.h"

engine::Ref<Tooltip> Tooltip::currentTooltip_;

const engine::FieldTable<Tooltip>& Tooltip::Fields() {
  static const engine::FieldTable<Tooltip> table =
      engine::FieldTable<Tooltip>().Method("Open", &Tooltip::Open).Method("Close", &Tooltip::Close);
  return table;
}

void Tooltip::Open() {
  // Must come before the new reference is stored. Reopening the tooltip that is already open
  // closes it and then shows it again.
  if (Tooltip* open = currentTooltip_.get()) open->Close();
  gameObject()->SetActive(true);
  currentTooltip_ = this;
  if (!subscribed_) {
    ui::UiSystem::Of(gameObject()->engine()).touch().onFingerDown.AddListener({this, &Tooltip::OnFingerDown});
    subscribed_ = true;
  }
}

void Tooltip::Close() {
  Unsubscribe();
  gameObject()->SetActive(false);
  // Another tooltip may be the current one, so only its own entry is cleared.
  if (currentTooltip_.get() == this) currentTooltip_ = nullptr;
}

void Tooltip::OnFingerDown(const ui::Finger&) { Close(); }

void Tooltip::OnDestroy() {
  // The listener is bound to `this`, so it must not outlive the object.
  Unsubscribe();
  if (currentTooltip_.get() == this) currentTooltip_ = nullptr;
}

void Tooltip::Unsubscribe() {
  if (!subscribed_) return;
  ui::UiSystem::Of(gameObject()->engine()).touch().onFingerDown.RemoveListener({this, &Tooltip::OnFingerDown});
  subscribed_ = false;
}
