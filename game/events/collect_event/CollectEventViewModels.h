#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

// A cell of the collect event: the event and an exchange or cap step index.
using CollectEventCell = std::pair<entities::EntityHandle<MetaEntity>, int32_t>;

// The collect event as its panel shows it: pieces on the board against the
// cap, the time to the next batch, the exchanges and the cap steps.
class CollectEventViewModel final : public ViewModelBase,
                                    public ICollectEventListener,
                                    public ICollectEventRechargeListener,
                                    public ICurrencyListener,
                                    public IAnyCollectEventPieceListener,
                                    public IAnyCollectEventPieceRemovedListener {
  ENGINE_REFLECT(CollectEventViewModel)
  ~CollectEventViewModel() override;

  // The event's id; absent or empty: the first collect event there is.
  void Initialize(const BindingValue& arg) override;
  void Initialize(MetaEntity& event);
  void Destroy() override;

  const std::vector<CollectEventCell>& Exchanges() const { return exchanges_; }
  const std::vector<CollectEventCell>& MaxLevelUpgrades() const { return maxLevelUpgrades_; }
  // The cells' indices, for list binders.
  std::vector<int32_t> ExchangeIndices() const;
  std::vector<int32_t> MaxLevelUpgradeIndices() const;
  const std::string& CurrencyId() const { return currencyId_; }
  int32_t SpawnedAmount() const { return spawnedAmount_; }
  int32_t MaxAmount() const { return maxAmount_; }
  const std::string& RemainingTimeToRecharge() const { return remainingTimeToRecharge_; }
  bool HasPurchasableExchange() const { return hasPurchasableExchange_; }
  bool IsFull() const { return isFull_; }
  bool IsMaxLevelUpgradeMaxed() const { return isMaxLevelUpgradeMaxed_; }
  bool MaxUpgradeIsAd() const { return maxUpgradeIsAd_; }
  const std::string& MaxUpgradeCost() const { return maxUpgradeCost_; }

  void OpenExchangePopup();
  void OpenUpgradePopup();
  // The next cap step: to the shop when it cannot be paid, through the
  // purchase confirmation unless the player turned it off. An advert step
  // is raised at once; the view shows the advert first.
  void UpgradeMaxLevel();

  void OnCollectEvent(MetaEntity* entity, const std::vector<int32_t>& purchasedExchanges,
                      int32_t maxPieceLevel) override;
  void OnCollectEventRecharge(MetaEntity* entity, double timeToRecharge) override;
  void OnCurrency(MetaEntity* entity, double amount) override;
  void OnAnyCollectEventPiece(GameEntity* entity, const std::string& eventId) override;
  void OnAnyCollectEventPieceRemoved(GameEntity* entity) override;

 private:
  void RemoveListeners();
  void UpdateRemainingTime();
  void UpdateCurrentAmount();
  void UpdatePurchasableExchange();
  void UpdateMaxData();

  entities::EntityHandle<MetaEntity> event_;
  entities::EntityHandle<MetaEntity> currency_;
  entities::EntityHandle<GameEntity> pieceListener_;
  std::vector<CollectEventCell> exchanges_, maxLevelUpgrades_;
  std::string currencyId_, remainingTimeToRecharge_, maxUpgradeCost_;
  int32_t spawnedAmount_ = 0, maxAmount_ = 0;
  bool hasPurchasableExchange_ = false, isFull_ = false, isMaxLevelUpgradeMaxed_ = false, maxUpgradeIsAd_ = false;
};

// One exchange of the collect event: its reward, price and chances left.
class CollectEventExchangeViewModel final : public ViewModelBase,
                                            public ICollectEventListener,
                                            public ICurrencyListener {
  ENGINE_REFLECT(CollectEventExchangeViewModel)
  ~CollectEventExchangeViewModel() override;

  // The exchange index, of the first collect event there is.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const CollectEventCell& cell);
  void Destroy() override;

  const std::pair<std::string, RewardEntry>& Reward() const { return reward_; }
  // The reward as the cell's reward view binds it.
  RewardValue* RewardObject() const { return rewardValue_.get(); }
  const std::string& Requirement() const { return requirement_; }
  int32_t RemainingChances() const { return remainingChances_; }
  int32_t TotalChances() const { return totalChances_; }
  bool CanExchange() const { return remainingChances_ > 0; }
  bool CanAfford() const { return canAfford_; }

  // Asks for the exchange while chances are left and none is pending.
  void Exchange();

  void OnCollectEvent(MetaEntity* entity, const std::vector<int32_t>& purchasedExchanges,
                      int32_t maxPieceLevel) override;
  void OnCurrency(MetaEntity* entity, double amount) override;

 private:
  void RemoveListeners();
  void UpdateChances();
  void UpdateCanAfford();

  entities::EntityHandle<MetaEntity> event_;
  entities::EntityHandle<MetaEntity> currency_;
  int32_t index_ = 0, requirementAmount_ = 0;
  std::pair<std::string, RewardEntry> reward_;
  std::unique_ptr<RewardValue> rewardValue_ = std::make_unique<RewardValue>();
  std::string requirement_;
  int32_t remainingChances_ = 0, totalChances_ = 0;
  bool canAfford_ = false;
};

// One cap step of the collect event and where the event stands against it.
class CollectEventMaxLevelUpgradeViewModel final : public ViewModelBase, public ICollectEventListener {
  ENGINE_REFLECT(CollectEventMaxLevelUpgradeViewModel)
  enum class Status : int32_t { Unlocked = 0, Current = 1, Next = 2, Locked = 3 };
  ~CollectEventMaxLevelUpgradeViewModel() override;

  // The step index, of the first collect event there is.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const CollectEventCell& cell);
  void Destroy() override;

  int32_t MaxAmount() const { return maxAmount_; }
  Status CurrentStatus() const { return status_; }

  void OnCollectEvent(MetaEntity* entity, const std::vector<int32_t>& purchasedExchanges,
                      int32_t maxPieceLevel) override;

 private:
  void RemoveListeners();
  void UpdateStatus();

  entities::EntityHandle<MetaEntity> event_;
  int32_t index_ = 0, maxAmount_ = 0;
  Status status_ = Status::Locked;
};
