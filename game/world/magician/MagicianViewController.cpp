/*
 * Exposes the animation and its clip names through the field table and, on Show, plays the appear
 * clip with the idle clip queued behind it.
 */
#include "game/world/magician/MagicianViewController.h"

#include "platform/engine/Animation.h"

const engine::FieldTable<MagicianViewController>& MagicianViewController::Fields() {
  using V = MagicianViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Field("anim", &V::anim)
                                                 .Field("appearClipName", &V::appearClipName)
                                                 .Field("disappearClipName", &V::disappearClipName)
                                                 .Field("idleClipName", &V::idleClipName);
  return table;
}

void MagicianViewController::Show() {
  GameElementViewController::Show();
  engine::Animation* animation = anim.get();
  // The base Show has already run by now, so a view without an animation only misses its clips.
  if (animation == nullptr) return;
  if (!appearClipName.empty()) animation->Play(appearClipName);
  // Queued, because a second Play would take over from the appear clip. An empty name skips just
  // its own clip.
  if (!idleClipName.empty()) animation->PlayQueued(idleClipName);
}
