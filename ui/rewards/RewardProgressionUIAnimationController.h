#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class ConfigEntity;
class FlyingObjectModule;
class MetaEntity;
class SlicedFilledImage;
class UIAnimatedProgressBar;
struct FlyingObjectEventArgs;
namespace ui {
class RectTransform;
}

// The bar of a reward-progression track: the points inside the current
// level, the next level's reward and whether the track is done. Flying
// points move it once the last of them lands; meanwhile the track's id is
// listed as a running UI animation, so queued steps can wait for the bar.
class RewardProgressionUIAnimationController final : public ViewModelBase {
  ENGINE_REFLECT(RewardProgressionUIAnimationController)
  engine::Ref<SlicedFilledImage> progressBarImage;
  engine::Ref<ui::RectTransform> progressBarContainer;
  engine::Ref<UIAnimatedProgressBar> progressBar;
  engine::Ref<engine::GameObject> rewardTransform;
  std::string flyingObjectTarget;

  // `arg`: the unique id of the track's meta entity.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& trackId);
  void Destroy() override;

  void UpdateReward(int32_t level);
  float GetCumulativePoints() const;
  float GetCumulativeLimit(int32_t level) const;
  void SetSizeDelta(float x);

  bool IsCompleted() const { return isCompleted_; }
  const RewardViewModel::Reward& NextReward() const { return nextReward_->reward; }
  // The same for binders: one value whose entry follows the track.
  RewardValue* NextRewardValue() const { return nextReward_.get(); }
  double CurrentPoints() const { return currentPoints_; }
  double TargetPoints() const { return targetPoints_; }

  void ProgressBarOnValueChanged(float value, float length, float normalized);
  void ProgressBarOnLimitsChanged(int32_t leftIndex, int32_t rightIndex);
  void FlyingObjectCreated(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);
  void FlyingObjectReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);

 protected:
  void Update() override;

 private:
  void ChangeReward(int32_t index);
  void ShowBar();
  // Flights to this bar that have not landed yet.
  int CountFlying() const;
  RewardViewModel::Reward Preview(int32_t level) const;
  int32_t MaxLevel() const;
  std::string TrackId() const;

  MetaEntity* track_ = nullptr;
  ConfigEntity* config_ = nullptr;
  FlyingObjectModule* flying_ = nullptr;
  bool showingBar_ = false;
  bool isCompleted_ = false;
  std::unique_ptr<RewardValue> nextReward_ = std::make_unique<RewardValue>();
  double currentPoints_ = 0;
  double targetPoints_ = 0;
};
