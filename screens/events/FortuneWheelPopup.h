#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/utils/lists/ListController.h"
#include "generated/MetaEntity.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/transitions/Easing.h"

class FunctionData;
namespace ui {
class Image;
}

// One slice of the wheel: its colour, its picture and the reward it pays,
// previewed without granting anything.
class FortuneWheelSliceViewModel final : public ViewModelBase {
  ENGINE_REFLECT(FortuneWheelSliceViewModel)
  using ViewModelBase::Initialize;
  void Initialize(int32_t index);

  bool HasCustomSprite() const { return hasCustomSprite_; }
  const engine::SpritePtr& Sprite() const { return sprite_; }
  engine::Color Color() const { return color_; }
  RewardValue* Reward() const { return reward_.get(); }

 private:
  bool hasCustomSprite_ = false;
  engine::SpritePtr sprite_;
  engine::Color color_{255, 255, 255, 255};
  std::unique_ptr<RewardValue> reward_;
};

// The cell of one slice: a pie piece turned to its place, whose reward
// picture stays upright while the wheel turns.
class FortuneWheelSlice final : public engine::Behaviour,
                                public engine::Reflectable,
                                public ListController::IListElement {
  ENGINE_REFLECT(FortuneWheelSlice)
  engine::Ref<ui::Image> bg;
  engine::Ref<engine::GameObject> reward;
  engine::Ref<engine::GameObject> rightBorder;
  // Turned to the slice's middle, so the reward sits inside its piece.
  engine::Ref<engine::GameObject> rewardPivot;
  engine::Ref<FortuneWheelSliceViewModel> viewModel;

  void Set(int32_t index, int32_t count);
  void Created() override {}
  void Destroyed() override;

 protected:
  // After the wheel has turned for the frame.
  void LateUpdate() override;
};

// The wheel of fortune: free and advert spins with the time to their refill,
// and paid spins. A spin pays its slice at once and the wheel then eases to
// it; the reward popup shows what it gave.
class FortuneWheelPopup final : public UIPopup<>, public IAnyFortuneWheelListener {
  ENGINE_REFLECT(FortuneWheelPopup)
  engine::Ref<engine::GameObject> wheelTransform;
  engine::Ref<ListController> sliceList;
  engine::Ref<engine::GameObject> blocker;
  Easing::EaseType easeType = Easing::EaseType::QuadOut;
  float duration = 5;
  int32_t extra = 30;

  ~FortuneWheelPopup() override;

  const std::string& PaidCost() const { return paidCost_; }
  int32_t FreeChance() const { return freeChance_; }
  int32_t MaxFreeChance() const { return maxFreeChance_; }
  int32_t AdChance() const { return adChance_; }
  int32_t MaxAdChance() const { return maxAdChance_; }
  bool CanFreeSpin() const { return freeChance_ > 0; }
  bool CanAdSpin() const { return adChance_ > 0; }
  const std::string& ResetTime() const { return resetTime_; }
  bool IsSpinning() const { return spinning_; }
  // Where the last spin stops, in degrees; none before the first.
  std::optional<float> Target() const { return target_; }

  void FreeSpin();
  void AdSpin();
  void PaidSpin();

  void OnAnyFortuneWheel(MetaEntity*, int32_t, int32_t, const std::optional<DateTime>&) override { RefreshStatus(); }

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  void Update() override;

 private:
  void RefreshStatus();
  void UpdateResetTime();
  void StartSpin(int32_t slice, const FunctionData& record);
  engine::Routine SpinSequence(float target, RewardHelper_RewardData reward);

  entities::EntityHandle<MetaEntity> metaListener_;
  std::string paidCost_, resetTime_;
  int32_t freeChance_ = 0, maxFreeChance_ = 0, adChance_ = 0, maxAdChance_ = 0;
  bool spinning_ = false;
  std::optional<float> target_;
  engine::RoutineHandle spin_;
};
