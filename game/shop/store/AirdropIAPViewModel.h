#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/shop/store/StoreHandlerService.h"
#include "generated/MetaEntity.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "platform/engine/Event.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;
class IStoreService;

// One pack of an airdrop: its store price, or for the first pack a video
// button, and how often it may still be taken in this airdrop. The counter
// belongs to the airdrop's seed, so a new airdrop starts it full again.
class AirdropIAPViewModel final : public ViewModelBase, public IAnyAirdropTimerListener {
  ENGINE_REFLECT(AirdropIAPViewModel)
  engine::Event<> PurchaseSucceeded;
  engine::Event<> PurchaseFailed;
  engine::Event<> AfterVideoWatched;

  // Called by the airdrop popup before Initialize.
  void SetPackInfo(int32_t packIndex, int32_t airdropSeed);
  // A product id; without one the previous id is kept.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const BindingValue::List& PackItems() const { return packItems_; }
  void SetPackItems(BindingValue::List items);
  int32_t RewardCounter() const { return rewardCounter_; }
  bool ShowVideoButton() const { return showVideoButton_; }
  bool SoldOut() const { return soldOut_; }
  const std::string& Description() const { return description_; }
  bool ShowDescription() const { return packIndex_ != 0 && !description_.empty(); }
  bool IsStoreInitialized() const { return isStoreInitialized_; }
  const std::string& Price() const { return price_; }
  const std::string& NoDiscountedPrice() const { return noDiscountedPrice_; }

  void Purchase();
  void PurchaseWithRewardedVideo();

  void OnAnyAirdropTimer(MetaEntity*, AirdropState, AirdropState, const std::optional<DateTime>&,
                         const std::optional<DateTime>&, int32_t seed,
                         const std::optional<OrderedMap<int32_t, AirdropRewardCounter>>&) override {
    airdropSeed_ = seed;
  }

 protected:
  // The popup prepares and releases its packs; one destroyed while shown
  // (the scene torn down) still lets go of its listeners.
  void OnDestroy() override { Destroy(); }

 private:
  void Setup(bool readCounter);
  const ConfigEntity* Config() const;
  std::optional<int32_t> SavedCounter() const;
  void SaveCounter(bool force);
  void UpdatePrice();
  void NotReady();
  void SetSoldOut(bool soldOut);
  void SetCounter(int32_t counter);
  void SendAnalytics(const char* step);
  void OnStoreInitialized(IStoreService*, bool ok);
  void OnSucceeded(StoreHandlerService*, const StorePurchaseArgs& args);
  void OnFailed(StoreHandlerService*, const StorePurchaseFailure&) { PurchaseFailed.Invoke(); }
  void Unsubscribe();

  std::string id_;
  int32_t packIndex_ = 0;
  int32_t airdropSeed_ = 0;
  entities::EntityHandle<MetaEntity> listener_;
  BindingValue::List packItems_;
  int32_t rewardCounter_ = 0;
  bool showVideoButton_ = false;
  bool soldOut_ = false;
  std::string description_;
  bool isStoreInitialized_ = false;
  std::string price_;
  std::string noDiscountedPrice_;
  IStoreService* store_ = nullptr;
  StoreHandlerService* handler_ = nullptr;
};
