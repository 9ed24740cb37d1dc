#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/MetaEntity.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class ConfigEntity;

// One product card: its names, how it is paid, whether it is timed, and a
// preview of what one unit gives: items first, then blueprints, then other
// currencies, then the rest.
class ShopProductViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ShopProductViewModel)
  enum class PurchaseType : int32_t { None = 0, IAP = 1, Currency = 2 };
  // Set on the view: the product shown whatever the data says.
  std::string overrideId;
  // Set on the view: reward ids the card leaves out of its rewards (shown
  // elsewhere on it, or not at all).
  std::vector<std::string> filterOutRewards;
  // Set on the view: the card's other view models (price, timer), prepared
  // and let go with this one, on the same product.
  std::vector<engine::Ref<ViewModelBase>> companions;

  // The product's live entity (an EntityValue), its configuration entity
  // (a ShopConfigValue), its id, or its id with a seed (a
  // SeededShopProductValue).
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  // A product id with the seed its goods are drawn with.
  void Initialize(const std::string& productId, std::optional<int32_t> seed);
  void Destroy() override;

  // Opens the offer popup on this product.
  void OpenOfferPopup();

  const std::string& Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }
  int32_t Type() const { return static_cast<int32_t>(type_); }
  bool IsTimed() const { return isTimed_; }
  const std::vector<RewardViewModel::Reward>& Rewards() const { return rewards_; }
  // The same rewards as cells for a reward list, one icon and amount each.
  std::vector<RewardValue*> RewardCells() const { return rewardCells_.Values(); }
  // The first of the rewards, for a card that shows one; empty without.
  const RewardViewModel::Reward& FirstReward() const { return firstReward_.Get(); }
  RewardValue* FirstRewardCell() const { return firstReward_.Value(); }
  // The first reward's amount as shown on the card; empty without rewards.
  const std::string& FirstRewardText() const { return firstRewardText_; }
  // The live product entity the card was handed, while it lives.
  MetaEntity* ProductEntity() const { return entity_.Get(); }
  std::optional<int32_t> Seed() const { return seed_; }

 private:
  void Show(const std::string& productId, MetaEntity* entity, std::optional<int32_t> seed);
  void UpdateRewards(const ConfigEntity& product);

  std::string id_;
  std::string name_;
  std::string description_;
  PurchaseType type_ = PurchaseType::None;
  bool isTimed_ = false;
  entities::EntityHandle<MetaEntity> entity_;
  std::optional<int32_t> seed_;
  std::vector<RewardViewModel::Reward> rewards_;
  RewardValues rewardCells_;
  BoundReward firstReward_;
  std::string firstRewardText_;
};
