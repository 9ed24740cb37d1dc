#pragma once

#include <string>

#include "framework/utils/Event.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// One chest of the reward popup: it appears, idles, and opens on a tap; the
// open clip calls AnimateObjects when the rewards come out.
class RewardChestAnimation final : public engine::Behaviour,
                                   public engine::Reflectable,
                                   public engine::IAnimationEventReceiver {
  ENGINE_REFLECT(RewardChestAnimation)
  std::string id;
  engine::Ref<engine::Animation> anim;
  // An empty name leaves that step out.
  std::string appearClipName;
  std::string idleClipName;
  std::string openClipName;
  engine::Ref<engine::GameObject> spawnPoint;

  Event<RewardChestAnimation*> OnAnimateObjects;

  const std::string& ID() const { return id; }
  engine::GameObject* SpawnPoint() const { return spawnPoint.get(); }

  void Appear();
  // During the appear clip, replays it and opens behind it, so the chest
  // never opens half-shown.
  void Open();
  void AnimateObjects() { OnAnimateObjects.Raise(this); }

  void OnAnimationEvent(const engine::AnimationEvent& event) override;
};
