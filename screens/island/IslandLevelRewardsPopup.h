#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/map/islands/IslandLevelRewardsPopupProperties.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/frames/UIPopup.h"

class ConfigEntity;
class ListController;
class MetaEntity;
class RewardValue;

// Compiled once, in IslandLevelRewardsPopup.cpp.
extern template class UIFrame<IslandLevelRewardsPopupProperties>;
extern template class UIPopup<IslandLevelRewardsPopupProperties>;

// One choice of the rewards popup as its row is handed it.
class IslandLevelRewardTuple final : public engine::Object {
 public:
  IslandLevelRewardTuple(int32_t index, std::string rewardId, bool isFree, bool canUnselect, std::string worldId)
      : index(index),
        rewardId(std::move(rewardId)),
        isFree(isFree),
        canUnselect(canUnselect),
        collectImmediatelyWorldId(std::move(worldId)) {}
  int32_t index;
  std::string rewardId;
  bool isFree;
  bool canUnselect;
  std::string collectImmediatelyWorldId;
};

// A row of the rewards popup: what the reward would give (previewed in a
// sandbox), its price, and the advert extra once watched.
class IslandLevelRewardViewModel final : public ViewModelBase {
  ENGINE_REFLECT(IslandLevelRewardViewModel)

  // With an IslandLevelRewardTuple; anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const IslandLevelRewardTuple& tuple);
  void Destroy() override;
  void UpdateReward();
  void SetSelected(bool selected);
  // The row's advert was watched: its extra is shown and will be claimed.
  void WatchedRewarded();
  // The row's button: its popup decides whether it may change.
  void Toggle();

  int32_t Index() const { return index_; }
  const std::string& RewardId() const { return rewardId_; }
  RewardValue* RewardData() const { return rewardData_.get(); }
  const std::string& Cost() const { return cost_; }
  bool IsSelected() const { return isSelected_; }
  bool HasMaxAmount() const { return hasMaxAmount_; }
  bool CanUnselect() const { return canUnselect_; }
  bool IsEmpty() const { return isEmpty_; }
  bool HasText() const { return hasText_; }
  bool HasExtra() const { return hasExtra_; }
  bool ExtraUnlocked() const { return extraUnlocked_; }
  double Amount() const { return amount_; }
  double MaxAmount() const { return maxAmount_; }
  double ExtraAmount() const { return extraAmount_; }
  const std::string& Text() const { return text_; }

 private:
  entities::EntityHandle<ConfigEntity> cfg_;
  std::string collectImediatelyWorldId_;
  std::string rewardId_;
  int32_t index_ = 0;
  std::unique_ptr<RewardValue> rewardData_;
  std::string cost_;
  bool isSelected_ = false;
  bool hasMaxAmount_ = false;
  bool canUnselect_ = false;
  bool isEmpty_ = true;
  bool hasText_ = false;
  bool hasExtra_ = false;
  bool extraUnlocked_ = false;
  double amount_ = 0;
  double maxAmount_ = 0;
  double extraAmount_ = 0;
  std::string text_;
};

// The choice after a won island level: free rewards come selected and stay
// so; paid ones are picked while the diamonds left cover them.
class IslandLevelRewardsPopup final : public UIPopup<IslandLevelRewardsPopupProperties>, public ICurrencyListener {
  ENGINE_REFLECT(IslandLevelRewardsPopup)
  static constexpr const char* kDiamond = "diamond";
  engine::Ref<ListController> rewardList;

  std::vector<IslandLevelRewardTuple*> Rewards() const;
  int32_t TotalRewardCount() const { return totalRewardCount_; }
  int32_t SelectedRewardCount() const { return static_cast<int32_t>(selectedRewards.size()); }
  const std::string& DiamondCount() const { return diamondCount_; }

  void ToggleReward(IslandLevelRewardViewModel* row);
  void Claim();
  void OpenShop();
  bool CanAffordReward(int32_t index) const;
  double GetCurrentDiamondWithSelectedRewards() const;
  void OnCurrency(MetaEntity* entity, double amount) override;

  // Row indices in the order they were picked.
  std::vector<int32_t> selectedRewards;

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  const IslandLevelRewardTuple* TupleAt(int32_t index) const;
  std::vector<IslandLevelRewardViewModel*> Rows() const;
  void UpdateDiamondCount();
  void StopListening();

  std::vector<std::unique_ptr<IslandLevelRewardTuple>> rewards_;
  int32_t totalRewardCount_ = 0;
  std::string diamondCount_;
  entities::EntityHandle<MetaEntity> diamond_;
};
