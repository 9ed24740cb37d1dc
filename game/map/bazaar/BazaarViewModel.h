#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/game/map/bazaar/bazaar.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class MetaEntity;

// The bazaar popup: the day's offers, how many are bought, the time to the
// next assortment, and the mystery reward that buying them all unlocks.
class BazaarViewModel final : public ViewModelBase, public IAnyBazaarMapBuildingListener {
  ENGINE_REFLECT(BazaarViewModel)
 public:
  static constexpr int64_t kTimeRefreshFrames = 60;
  static constexpr const char* kMysterySource = "bazaar_mystery_reward";
  static constexpr const char* kMysteryChest = "secret_gift";

  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void Update() override;
  void ClaimMysteryReward();
  void OnAnyBazaarMapBuilding(MetaEntity* entity, DateTime resetDate,
                              const std::vector<BazaarMapBuildingComponent_Data>& products, int32_t mysteryRewardIndex,
                              bool isMysteryRewardClaimed) override;

  int32_t PurchasedProductAmount() const { return purchasedProductAmount_; }
  int32_t TotalProductAmount() const { return totalProductAmount_; }
  bool IsMysteryRewardClaimed() const { return isMysteryRewardClaimed_; }
  const RewardViewModel::Reward& MysteryReward() const { return mysteryReward_.Get(); }
  RewardValue* MysteryRewardValue() const { return mysteryReward_.Value(); }
  bool IsMysteryRewardVisible() const { return isMysteryRewardVisible_; }
  const std::vector<int32_t>& Products() const { return products_; }
  const std::string& RemainingTime() const { return remainingTime_; }

 private:
  void UpdateRemainingTime();
  void UpdateMysteryStatus();

  entities::EntityHandle<MetaEntity> listener_;
  int32_t purchasedProductAmount_ = 0;
  int32_t totalProductAmount_ = 0;
  bool isMysteryRewardClaimed_ = false;
  BoundReward mysteryReward_;
  bool isMysteryRewardVisible_ = false;
  std::vector<int32_t> products_;
  std::string remainingTime_;
};

// One offer cell of the bazaar, by its index in the day's offers.
class BazaarProductViewModel final : public ViewModelBase, public IAnyBazaarMapBuildingListener {
  ENGINE_REFLECT(BazaarProductViewModel)
 public:
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  // Asks to buy the offer; a bought one offers nothing more.
  void Purchase();
  void OnAnyBazaarMapBuilding(MetaEntity* entity, DateTime resetDate,
                              const std::vector<BazaarMapBuildingComponent_Data>& products, int32_t mysteryRewardIndex,
                              bool isMysteryRewardClaimed) override;

  const RewardViewModel::Reward& Reward() const { return reward_.Get(); }
  RewardValue* RewardCell() const { return reward_.Value(); }
  bool IsPurchased() const { return isPurchased_; }
  const std::string& Cost() const { return cost_; }
  // What the offer gives, as one line of text.
  const std::string& RewardText() const { return rewardText_; }
  int32_t Index() const { return index_; }

 private:
  entities::EntityHandle<MetaEntity> listener_;
  int32_t index_ = -1;
  BoundReward reward_;
  bool isPurchased_ = false;
  std::string cost_;
  std::string rewardText_;
};

// The bazaar button's badges: a new assortment not looked at yet, and a
// mystery reward waiting.
class BazaarNotificationViewModel final : public ViewModelBase {
  ENGINE_REFLECT(BazaarNotificationViewModel)
 public:
  static constexpr float kRefreshSeconds = 1;

  void Initialize(const BindingValue& arg) override;
  void Update() override;

  bool IsReset() const { return isReset_; }
  bool HasMysteryReward() const { return hasMysteryReward_; }

 private:
  void Refresh();

  float timer_ = 0;
  bool isReset_ = false;
  bool hasMysteryReward_ = false;
};
