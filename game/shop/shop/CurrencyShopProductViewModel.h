#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

// One purchase size of a currency product as a bound value: what a price
// button is handed. Size -1 is the buy-with-all price.
class CurrencyShopOption final : public engine::Object {
 public:
  CurrencyShopOption(std::string product, int32_t units, std::optional<int32_t> purchaseSeed)
      : productId(std::move(product)), size(units), seed(purchaseSeed) {}
  std::string productId;
  int32_t size;
  std::optional<int32_t> seed;
};

// One price button of a currency product: the option that applies now for its
// size, following the player's currencies, and the tap that asks to buy it;
// diamond prices are confirmed first.
class CurrencyShopProductElementViewModel final : public ViewModelBase, public IAnyCurrencyListener {
  ENGINE_REFLECT(CurrencyShopProductElementViewModel)
  engine::Event<> AfterPurchaseConfirmed;
  engine::Event<> AfterVideoWatched;

  // A CurrencyShopOption; anything else shows nothing.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& productId, int32_t size, std::optional<int32_t> seed);
  void Destroy() override;

  bool IsHardCurrency() const { return isHardCurrency_; }
  int32_t OpenAmount() const { return size_; }
  const std::string& CurrentCost() const { return currentCost_; }
  const std::string& CostCurrency() const { return costCurrency_; }
  const std::string& CurrentAmount() const { return currentAmount_; }
  int32_t Index() const { return index_; }
  int32_t PurchaseAllLimit() const { return purchaseAllLimit_; }
  bool CanAfford() const { return canAfford_; }
  bool IsFree() const { return isFree_; }

  void Purchase(bool confirmIfHardCurrency);
  void PurchaseWithConfirmation();
  // Opens as many units as the player has keys for (at most the limit), at
  // the buy-with-all price, whatever size this button shows.
  void PurchaseAll();
  void PurchaseWithRewardedVideo();

  void OnAnyCurrency(MetaEntity*, double) override { UpdateCost(); }

 private:
  void UpdateCost();
  void Request(int32_t size, bool rewarded) { Request(size, index_, rewarded); }
  void Request(int32_t size, int32_t index, bool rewarded);
  const CurrencyShopProductConfig::CostData* Option() const;

  std::string productId_;
  int32_t size_ = 0;
  std::optional<int32_t> seed_;
  int32_t index_ = 0;
  bool isHardCurrency_ = false;
  std::string currentCost_;
  std::string costCurrency_;
  std::string currentAmount_;
  int32_t purchaseAllLimit_ = 1;
  bool canAfford_ = false;
  bool isFree_ = false;
  entities::EntityHandle<MetaEntity> listener_;
};

// A currency product's card: its sizes, each bound to a price button, the
// one shown first, the buy-with-all price of products opened with keys, and
// its free and advert purchases left.
class CurrencyShopProductViewModel final : public ViewModelBase,
                                           public IFreePurchaseCounterListener,
                                           public IRewardedCounterListener {
  ENGINE_REFLECT(CurrencyShopProductViewModel)
  enum class FreeStatus : int32_t { Free = 0, Recharging = 1, NotFree = 2 };
  // Set on views that show one price only: the button of the size shown
  // first.
  engine::Ref<CurrencyShopProductElementViewModel> button;

  // A product id, or a list of a product id and a seed.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& productId, std::optional<int32_t> seed);
  void Destroy() override;

  int32_t FreeState() const { return static_cast<int32_t>(freeState_); }
  bool HasRewarded() const { return hasRewarded_; }
  bool NoFreeButHasRewarded() const { return freeState_ != FreeStatus::Free && hasRewarded_; }
  CurrencyShopOption* CurrentOption() const { return currentOption_.get(); }
  std::vector<engine::Object*> CurrencyOptions() const;
  // The buy-with-all price of a product opened with keys; null for others.
  CurrencyShopOption* PurchaseAllOption() const { return purchaseAll_.get(); }
  bool HasPurchaseAll() const { return purchaseAll_ != nullptr; }
  int32_t MaxRewardedAmount() const { return maxRewarded_; }
  int32_t RemainingRewardedAmount() const { return remainingRewarded_; }
  int32_t WatchedRewardedAmount() const { return maxRewarded_ - remainingRewarded_; }
  // Price buttons only for products paid with currency: free gifts and
  // advert products show their own buttons instead of a zero price.
  bool ShowsPrice() const { return freeState_ == FreeStatus::NotFree && maxRewarded_ == 0; }

  void OnFreePurchaseCounter(MetaEntity*, int32_t value) override;
  void OnRewardedCounter(MetaEntity*, int32_t amount) override;

 private:
  void ShowRewarded(int32_t amount);

  FreeStatus freeState_ = FreeStatus::NotFree;
  bool hasRewarded_ = false;
  std::unique_ptr<CurrencyShopOption> currentOption_;
  std::vector<std::unique_ptr<CurrencyShopOption>> options_;
  std::unique_ptr<CurrencyShopOption> purchaseAll_;
  int32_t maxRewarded_ = 0;
  int32_t remainingRewarded_ = 0;
  entities::EntityHandle<MetaEntity> product_;
};
