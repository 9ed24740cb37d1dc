#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

namespace engine {
class GameObject;
}

// One island step on the farm map: crops grown and the pin completed below
// the current level, the truck at it, islands and buildings locked above it;
// and the animations that play when a step has just been completed.
class FarmUIView final : public ViewModelBase {
  ENGINE_REFLECT(FarmUIView)
 public:
  engine::Ref<engine::Animation> pinAnimator;
  engine::Ref<engine::Animation> plantAnimator;
  engine::Ref<engine::Animation> truckAnimator;
  engine::Ref<engine::Animation> decorationsAnimator;
  engine::Ref<engine::Animation> farmBuildingsAnimator;
  engine::Ref<engine::Animation> islandsAnimator;
  engine::Ref<engine::GameObject> chest;
  int32_t currentLevel = 0;
  int32_t prevLevel = 0;

  using ViewModelBase::Initialize;
  void Initialize(int32_t level);
  // What the step shows for the current level, without a transition.
  void UpdateContent();
  // This step was just completed: its crops grow and the truck moves on.
  engine::Routine Animate();
  // This step just became current: its islands and buildings appear.
  engine::Routine AnimateNext();

  int32_t Level() const { return level_; }
  const engine::SpritePtr& PlantImage() const { return plantImage_; }
  const engine::SpritePtr& Island1Image() const { return island1Image_; }
  const engine::SpritePtr& Island2Image() const { return island2Image_; }
  const engine::SpritePtr& DecorationImage() const { return decorationImage_; }
  bool IsPinEnabled() const { return isPinEnabled_; }
  bool IsTruckEnabled() const { return isTruckEnabled_; }

 private:
  void ReadCurrentLevel();
  engine::Routine DelayedContentUpdate();

  int32_t level_ = 0;
  engine::SpritePtr plantImage_;
  engine::SpritePtr island1Image_;
  engine::SpritePtr island2Image_;
  engine::SpritePtr decorationImage_;
  bool isPinEnabled_ = false;
  bool isTruckEnabled_ = false;
};
