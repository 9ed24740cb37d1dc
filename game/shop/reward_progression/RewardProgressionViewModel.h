#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class FlyingObjectModule;
class MetaEntity;
struct FlyingObjectEventArgs;

// A points track's bar: the level worked on, its points against what it
// needs, what it pays next and whether the next level can be taken now. A
// reward flying to `targetId` refreshes it when it leaves and when it lands,
// so the bar follows the flights.
class RewardProgressionViewModel final : public ViewModelBase, public IRewardProgressionListener {
  ENGINE_REFLECT(RewardProgressionViewModel)
  std::string targetId;
  ~RewardProgressionViewModel() override;

  // With the owner's meta entity that carries the track; anything else
  // shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(MetaEntity* owner);
  void Destroy() override;
  // Takes the next level when its points are there; nothing on a completed track.
  void ClaimRewards();

  int32_t CurrentLevel() const { return currentLevel_; }
  double CurrentPoints() const { return currentPoints_; }
  double RequiredPoints() const { return requiredPoints_; }
  bool IsCompleted() const { return isCompleted_; }
  RewardValue* NextReward() const { return nextReward_.get(); }
  bool CanClaimRewards() const { return canClaimRewards_; }

  void OnRewardProgression(MetaEntity*, const std::string&, int32_t, double, const std::vector<int32_t>&) override {
    Refresh();
  }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void Refresh();
  void OnFlyingObject(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);

  entities::EntityHandle<MetaEntity> owner_;
  engine::Ref<FlyingObjectModule> flights_;
  int32_t currentLevel_ = 0;
  double currentPoints_ = 0;
  double requiredPoints_ = 0;
  bool isCompleted_ = false;
  bool canClaimRewards_ = false;
  std::unique_ptr<RewardValue> nextReward_ = std::make_unique<RewardValue>();
};
