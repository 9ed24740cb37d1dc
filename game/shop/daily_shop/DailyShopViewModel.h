#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/game/shop/daily_shop/daily_shop.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

// One ware of the daily shop as a bound list item.
class DailyShopWare final : public engine::Object {
 public:
  explicit DailyShopWare(MetaEntity* ware) : entity(ware) {}
  entities::EntityHandle<MetaEntity> entity;
};

// The daily shop's row: its wares, refilled whenever one is added or
// removed, and the advert product shown beside them.
class DailyShopViewModel final : public ViewModelBase,
                                 public IAnyDailyShopProductListener,
                                 public IAnyDailyShopProductRemovedListener {
  ENGINE_REFLECT(DailyShopViewModel)
  ~DailyShopViewModel() override;

  // The argument is ignored: there is one daily shop.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::vector<MetaEntity*>& Products() const { return products_; }
  std::vector<engine::Object*> ProductItems() const;
  MetaEntity* Rewarded() const { return rewarded_.Get(); }
  const std::string& RewardedId() const { return rewardedId_; }

  void OnAnyDailyShopProduct(MetaEntity*, const std::string&, ItemRarity, double) override { Fill(); }
  void OnAnyDailyShopProductRemoved(MetaEntity*) override { Fill(); }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void Fill();

  std::vector<MetaEntity*> products_;
  std::vector<std::unique_ptr<DailyShopWare>> items_;
  entities::EntityHandle<MetaEntity> listener_;
  entities::EntityHandle<MetaEntity> rewarded_;
  std::string rewardedId_;
};

// One ware: what it is, its price and whether it was bought; buys it at
// once or after the player confirms.
class DailyShopProductViewModel final : public ViewModelBase, public IDailyShopProductPurchasedListener {
  ENGINE_REFLECT(DailyShopProductViewModel)
  ~DailyShopProductViewModel() override;

  // With a DailyShopWare or a ware's meta entity; anything else shows nothing.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Initialize(MetaEntity* ware);
  void Destroy() override;

  const RewardViewModel::Reward& RewardData() const { return reward_->reward; }
  RewardValue* RewardObject() const { return reward_.get(); }
  const std::string& Cost() const { return cost_; }
  // An item's rarity and type ("Rare Tool") in the rarity's colour; empty
  // for anything else.
  const std::string& RarityText() const { return rarityText_; }
  bool IsPurchased() const { return isPurchased_; }

  void Purchase();
  void PurchaseWithConfirmation();

  void OnDailyShopProductPurchased(MetaEntity* entity) override;

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  entities::EntityHandle<MetaEntity> ware_;
  std::unique_ptr<RewardValue> reward_ = std::make_unique<RewardValue>();
  std::string cost_;
  std::string rarityText_;
  bool isPurchased_ = false;
};
