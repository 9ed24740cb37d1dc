#pragma once

#include <string>
#include <vector>

#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"

class GameEntity;

// One restorable element of a chapter scene: shows its locked pose, plays
// its unlocking when its task completes, then its restored pose, and
// sparkles when asked, reporting each end on its element entity.
class ChapterSceneElementBehaviour final : public engine::Behaviour,
                                           public engine::Reflectable,
                                           public IChapterSceneElementCompletedListener,
                                           public IChapterSceneElementCompletedRemovedListener,
                                           public IChapterSceneElementSparkleListener {
  ENGINE_REFLECT(ChapterSceneElementBehaviour)
  std::string id;
  engine::Ref<engine::Animation> anim;
  std::string lockedAnimationClip;
  std::string unlockAnimationClip;
  std::string unlockedAnimationClip;
  std::string unlockedIdleAnimationClip;
  int32_t orderInSceneAnimation = 0;

  const std::string& ID() const { return id; }
  int32_t OrderInSceneAnimation() const { return orderInSceneAnimation; }
  // An element authored without the array sparkles in no time at all; one
  // with an empty array still waits for a frame.
  const std::vector<engine::Ref<engine::ParticleSystem>>& SparkleParticleSystems() const { return sparkles_; }
  void SetSparkleParticleSystems(std::vector<engine::Ref<engine::ParticleSystem>> sparkles);
  bool HasSparkleArray() const { return hasSparkleArray_; }

  void Initialize(GameEntity* entity);
  GameEntity* entity() const { return entity_.Get(); }

  void OnChapterSceneElementCompleted(GameEntity* entity, bool animate) override;
  void OnChapterSceneElementCompletedRemoved(GameEntity* entity) override;
  void OnChapterSceneElementSparkle(GameEntity* entity) override;

  // Hooks the element's clips may call.
  void PlayHaptic() {}
  void PlayAudio(const std::string& metaEffect);

 protected:
  void OnDestroy() override;

 private:
  void PlayAndSample(const std::string& clip);
  void QueueIdle();
  void Unregister();
  engine::Routine WaitForUnlock(float seconds);
  engine::Routine Sparkle();
  void FinishSparkle();

  entities::EntityHandle<GameEntity> entity_;
  std::vector<engine::Ref<engine::ParticleSystem>> sparkles_;
  bool hasSparkleArray_ = false;
};
