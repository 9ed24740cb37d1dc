/*
 * Schedules layout rebuilds of the object's rectangle. Force and ForceEndOfFrame each start a
 * routine that waits and then ends in ForceImmediately, which does the work and can also be called
 * directly. Requests are not merged: two Force calls in one frame give two rebuilds.
 */
#include "ui/widgets/ForceLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

const engine::FieldTable<ForceLayout>& ForceLayout::Fields() {
  static const engine::FieldTable<ForceLayout> table = engine::FieldTable<ForceLayout>()
                                                           .Field("auto", &ForceLayout::autoForce)
                                                           .Field("frameDelay", &ForceLayout::frameDelay)
                                                           .Method("Force", &ForceLayout::Force)
                                                           .Method("ForceEndOfFrame", &ForceLayout::ForceEndOfFrame)
                                                           .Method("ForceImmediately", &ForceLayout::ForceImmediately);
  return table;
}

void ForceLayout::OnEnable() {
  if (autoForce) Force();
}

void ForceLayout::Force() {
  // A frameDelay of 0 or less never waits, so the rebuild then happens inside this call.
  if (gameObject()->activeInHierarchy()) StartRoutine(WaitThenRebuild());
}

void ForceLayout::ForceEndOfFrame() {
  if (gameObject()->activeInHierarchy()) StartRoutine(RebuildAtEndOfFrame());
}

// Unlike the two delayed forms, this one does not ask whether the object is active.
void ForceLayout::ForceImmediately() {
  ++rebuilds_;
  if (ui::RectTransform* rt = ui::RectTransform::Of(*gameObject()))
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

engine::Routine ForceLayout::WaitThenRebuild() {
  for (int32_t i = 0; i < frameDelay; ++i) co_await engine::NextFrame{};
  ForceImmediately();
}

engine::Routine ForceLayout::RebuildAtEndOfFrame() {
  // Waiting for the end of the frame lets changes made later in the same frame be part of the
  // rebuild.
  co_await engine::WaitForEndOfFrame{};
  ForceImmediately();
}
