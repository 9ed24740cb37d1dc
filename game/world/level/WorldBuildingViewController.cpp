/*
 * Plays the idle or the working clips of a producing building, depending on how many produced
 * objects stand. Show fetches the group from the subclass, and each later update compares its
 * count with MaximumProduced.
 */
#include "game/world/level/WorldBuildingViewController.h"

#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"

const engine::FieldTable<WorldBuildingViewController>& WorldBuildingViewController::Fields() {
  using T = WorldBuildingViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("anim", &T::anim)
                                                 .Field("idleClip", &T::idleClip)
                                                 .Field("activeClip", &T::activeClip)
                                                 .Field("npcAnim", &T::npcAnim)
                                                 .Field("npcIdleClip", &T::npcIdleClip)
                                                 .Field("npcProcessingClip", &T::npcProcessingClip)
                                                 .Field("boostVFX", &T::boostVFX);
  return table;
}

void WorldBuildingViewController::Show() {
  GameElementViewController::Show();
  produced_ = &ProducedGroup();
  UpdateAnimationState();
}

void WorldBuildingViewController::UpdateAnimationState() {
  // Subclasses register their listeners before calling Show, so an update can arrive while the
  // group is still unset.
  if (produced_ == nullptr) return;
  // With a maximum of 3, two objects play the active clips and three the idle ones; a count above
  // the maximum is full as well.
  const bool full = produced_->count() >= MaximumProduced();
  if (engine::Animation* a = npcAnim.get()) a->Play(full ? npcIdleClip : npcProcessingClip);
  if (engine::Animation* a = anim.get()) a->Play(full ? idleClip : activeClip);
  isIdle_ = full;
}
