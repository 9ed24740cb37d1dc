/*
 * Plays a reward chest's appear, idle and open clips by name and reacts to an event from a clip;
 * without an animation, or with an empty clip name, that step is skipped.
 */
#include "ui/rewards/RewardChestAnimation.h"

const engine::FieldTable<RewardChestAnimation>& RewardChestAnimation::Fields() {
  using T = RewardChestAnimation;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("id", &T::id)
                                                 .Field("anim", &T::anim)
                                                 .Field("appearClipName", &T::appearClipName)
                                                 .Field("idleClipName", &T::idleClipName)
                                                 .Field("openClipName", &T::openClipName)
                                                 .Field("spawnPoint", &T::spawnPoint);
  return table;
}

void RewardChestAnimation::Appear() {
  if (anim && !appearClipName.empty()) anim->Play(appearClipName);
  if (anim && !idleClipName.empty()) anim->PlayQueued(idleClipName);
}

void RewardChestAnimation::Open() {
  if (!anim || openClipName.empty()) return;
  if (appearClipName.empty() || !anim->IsPlaying(appearClipName)) {
    anim->Play(openClipName);
    return;
  }
  // The appear clip is still running, so it starts over with the open clip queued behind it
  // instead of being replaced by it.
  anim->Stop();
  anim->Play(appearClipName);
  anim->PlayQueued(openClipName);
}

void RewardChestAnimation::OnAnimationEvent(const engine::AnimationEvent& event) {
  // The name has to match exactly; events with other names are ignored.
  if (event.function == "AnimateObjects") AnimateObjects();
}
