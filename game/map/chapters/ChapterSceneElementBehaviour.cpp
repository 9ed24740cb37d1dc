/*
 * Plays the animation clips and particles of one scene element in answer to changes on its entity.
 * Initialize binds the two, registers the listeners and shows the locked pose. Completion then
 * starts the unlock clip or jumps to the restored pose, and the sparkle flag starts the particles.
 * Both run as routines that look the entity up again through the handle after waiting, and report
 * their end as flags on it, which other systems wait for.
 */
#include "game/map/chapters/ChapterSceneElementBehaviour.h"

#include <algorithm>

#include "framework/utils/Dbg.h"
#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<ChapterSceneElementBehaviour>& ChapterSceneElementBehaviour::Fields() {
  using T = ChapterSceneElementBehaviour;
  // Built once, on the first call. The sparkles are bound through their setter, not as a plain
  // field, because the setter also records that an array was given at all.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Field("id", &T::id)
          .Field("anim", &T::anim)
          .Field("lockedAnimationClip", &T::lockedAnimationClip)
          .Field("unlockAnimationClip", &T::unlockAnimationClip)
          .Field("unlockedAnimationClip", &T::unlockedAnimationClip)
          .Field("unlockedIdleAnimationClip", &T::unlockedIdleAnimationClip)
          .Field("orderInSceneAnimation", &T::orderInSceneAnimation)
          .Property<const std::vector<engine::Ref<engine::ParticleSystem>>&>(
              "sparkleParticleSystems", &T::SparkleParticleSystems, &T::SetSparkleParticleSystems)
          .Method("PlayHaptic", &T::PlayHaptic);
  return table;
}

void ChapterSceneElementBehaviour::SetSparkleParticleSystems(
    std::vector<engine::Ref<engine::ParticleSystem>> sparkles) {
  sparkles_ = std::move(sparkles);
  hasSparkleArray_ = true;
}

// May be called again: the old entity is let go first, so it keeps no listener to this object. A
// null entity just leaves the behaviour unbound with its sparkles switched off.
void ChapterSceneElementBehaviour::Initialize(GameEntity* entity) {
  Unregister();
  for (const auto& sparkle : sparkles_)
    if (sparkle) sparkle->gameObject()->SetActive(false);
  if (entity == nullptr) return;
  entity_ = entities::EntityHandle<GameEntity>(entity);
  entity->AddChapterSceneElementCompletedListener(this);
  entity->AddChapterSceneElementCompletedRemovedListener(this);
  entity->AddChapterSceneElementSparkleListener(this);
  PlayAndSample(lockedAnimationClip);
}

void ChapterSceneElementBehaviour::PlayAndSample(const std::string& clip) {
  // Playing samples the clip's first frame at once, so the pose shows now.
  if (anim && !clip.empty()) anim->Play(clip);
}

// Queued rather than played, so the idle clip follows the pose or unlock clip already running
// instead of cutting it off.
void ChapterSceneElementBehaviour::QueueIdle() {
  if (anim && !unlockedIdleAnimationClip.empty()) anim->PlayQueued(unlockedIdleAnimationClip);
}

void ChapterSceneElementBehaviour::OnChapterSceneElementCompleted(GameEntity* entity, bool animate) {
  if (animate) {
    // Must be set before the routine ends, since WaitForUnlock reports nothing without it. The
    // flag also holds back new task widgets while an element is animating.
    entity->isChapterSceneElementAnimating(true);
    const engine::AnimationClip* clip = anim ? anim->GetClip(unlockAnimationClip) : nullptr;
    // The wait lasts as long as the unlock clip: 1.2 seconds for a clip of 1.2. With no animation
    // or clip it is zero, so completion is still reported and nothing waits forever on a missing
    // clip.
    StartRoutine(WaitForUnlock(clip ? clip->length() : 0));
    if (anim && clip) {
      anim->Play(unlockAnimationClip);
      if (!unlockedAnimationClip.empty()) anim->PlayQueued(unlockedAnimationClip);
    }
  } else {
    // The path for elements restored on load: neither the animating nor the complete flag is set.
    PlayAndSample(unlockedAnimationClip);
  }
  QueueIdle();
}

engine::Routine ChapterSceneElementBehaviour::WaitForUnlock(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  GameEntity* entity = entity_.Get();
  // The entity may have been destroyed or the animation called off during the wait; then there is
  // nothing to report.
  if (entity == nullptr || !entity->isEnabled() || !entity->isChapterSceneElementAnimating()) co_return;
  entity->isChapterSceneElementAnimating(false);
  entity->isChapterSceneElementAnimationComplete(true);
}

void ChapterSceneElementBehaviour::OnChapterSceneElementCompletedRemoved(GameEntity*) {
  PlayAndSample(lockedAnimationClip);
}

void ChapterSceneElementBehaviour::OnChapterSceneElementSparkle(GameEntity*) {
  if (!hasSparkleArray_) {
    FinishSparkle();
    return;
  }
  StartRoutine(Sparkle());
}

engine::Routine ChapterSceneElementBehaviour::Sparkle() {
  float longest = 0;
  for (const auto& sparkle : sparkles_)
    if (sparkle) {
      sparkle->gameObject()->SetActive(true);
      sparkle->Play();
      // The longest duration decides the wait: systems of 1.0 and 2.5 seconds give 2.5.
      longest = std::max(longest, sparkle->main.duration);
    }
  co_await engine::WaitForSeconds{longest};
  // Particles can outlive their system's duration, so the routine goes on frame by frame until
  // none are left. The reference is tested on each pass because the system may vanish meanwhile.
  for (const auto& sparkle : sparkles_)
    while (sparkle && sparkle->hasLiveParticles()) co_await engine::NextFrame{};
  for (const auto& sparkle : sparkles_)
    if (sparkle) sparkle->gameObject()->SetActive(false);
  FinishSparkle();
}

// Reports only while the sparkle is still asked for, so a late routine leaves an entity alone
// whose flag was taken back.
void ChapterSceneElementBehaviour::FinishSparkle() {
  GameEntity* entity = entity_.Get();
  if (entity == nullptr || !entity->isEnabled() || !entity->isChapterSceneElementSparkle()) return;
  entity->isChapterSceneElementSparkleComplete(true);
}

void ChapterSceneElementBehaviour::PlayAudio(const std::string& metaEffect) {
  Dbg::Log("Play audio haptic=> " + metaEffect);
}

// Each listener component is tested before removal, and the handle is emptied at the end, so
// repeated calls do nothing.
void ChapterSceneElementBehaviour::Unregister() {
  if (GameEntity* entity = entity_.Get()) {
    if (entity->hasChapterSceneElementCompletedListener()) entity->RemoveChapterSceneElementCompletedListener(this);
    if (entity->hasChapterSceneElementCompletedRemovedListener())
      entity->RemoveChapterSceneElementCompletedRemovedListener(this);
    if (entity->hasChapterSceneElementSparkleListener()) entity->RemoveChapterSceneElementSparkleListener(this);
  }
  entity_.Reset();
}

// The entity may outlive the scene by a frame; it must not call back into it.
void ChapterSceneElementBehaviour::OnDestroy() { Unregister(); }
