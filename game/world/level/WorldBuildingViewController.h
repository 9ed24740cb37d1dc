#pragma once

#include <cstddef>
#include <string>

#include "core/views/GameElementViewController.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
namespace entities {
class Group;
}

// The view of a world building that produces objects up to a maximum: busy
// (its worker figure at work) while below it, idle once full.
class WorldBuildingViewController : public GameElementViewController {
  ENGINE_REFLECT(WorldBuildingViewController)
  engine::Ref<engine::Animation> anim;
  std::string idleClip;
  std::string activeClip;
  engine::Ref<engine::Animation> npcAnim;
  std::string npcIdleClip;
  std::string npcProcessingClip;
  // Nothing switches it yet.
  engine::Ref<engine::GameObject> boostVFX;

  // Subclasses register their own listeners first, then call this.
  void Show() override;
  bool isIdle() const { return isIdle_; }

 protected:
  // The produced objects, and how many may stand at once.
  virtual entities::Group& ProducedGroup() = 0;
  virtual size_t MaximumProduced() const = 0;
  void UpdateAnimationState();
  void OnProducedAdded() { UpdateAnimationState(); }
  // Only a full building can change by losing one.
  void OnProducedRemoved() {
    if (isIdle_) UpdateAnimationState();
  }

 private:
  entities::Group* produced_ = nullptr;
  bool isIdle_ = false;
};
