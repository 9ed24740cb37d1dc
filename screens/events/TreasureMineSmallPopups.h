#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/DateTime.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/events/TreasureMineQuitPopupProperties.h"
#include "screens/events/TreasureMineRewardsPopupProperties.h"
#include "screens/events/TreasureMineTokenPopupProperties.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"

class HeroSkinController;
class ListController;
class RewardValue;
namespace TreasureMineExtensions {
struct RunEnd;
}

// Compiled once, in TreasureMineSmallPopups.cpp.
extern template class UIFrame<TreasureMineQuitPopupProperties>;
extern template class UIPopup<TreasureMineQuitPopupProperties>;
extern template class UIFrame<TreasureMineRewardsPopupProperties>;
extern template class UIPopup<TreasureMineRewardsPopupProperties>;
extern template class UIFrame<TreasureMineTokenPopupProperties>;
extern template class UIPopup<TreasureMineTokenPopupProperties>;

// After a run ends: the ticket offer when few are left, and what it granted.
void ShowTreasureMineRunEnd(TreasureMineExtensions::RunEnd end);

// The way into the mine: the time the event has left, its grand prize (the
// same for everyone of this instance) and the ticket price.
class TreasureMineEnterPopup final : public UIPopup<>, public ICurrencyListener {
  ENGINE_REFLECT(TreasureMineEnterPopup)
  ~TreasureMineEnterPopup() override;

  MetaEntity* EventEntity() const { return event_.Get(); }
  EntityValue* EventEntityValue() const { return event_.Value(); }
  const std::string& RemainingTime() const { return remainingTime_; }
  int32_t CurrentTicket() const { return currentTicket_; }
  int32_t RequiredTicket() const { return requiredTicket_; }
  std::vector<engine::Object*> Rewards() const;

  // Enters, paying the fee, or offers tickets when they are short.
  void Enter();

  void OnCurrency(MetaEntity*, double) override { RefreshTickets(); }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void Update() override;

 private:
  void RefreshTickets();
  void RefreshRemainingTime();
  void StopListening();

  BoundEntity event_;
  entities::EntityHandle<MetaEntity> currency_;
  std::vector<std::unique_ptr<RewardValue>> rewards_;
  std::string remainingTime_;
  int32_t currentTicket_ = 0, requiredTicket_ = 0;
  int64_t lastSecond_ = -1;
};

// Leaving the mine: with what was taken (quit) or without it (give up).
class TreasureMineQuitPopup final : public UIPopup<TreasureMineQuitPopupProperties> {
  ENGINE_REFLECT(TreasureMineQuitPopup)
  std::vector<engine::Object*> Rewards() const;
  int32_t RemainingFloorsForTreasureRoom() const { return remainingFloors_; }
  bool IsQuit() const { return properties && properties->isQuit; }

  void Quit();
  void GiveUp();

 protected:
  void OnBeforeAppear() override;

 private:
  void Leave(bool keep);

  std::vector<std::unique_ptr<RewardValue>> rewards_;
  int32_t remainingFloors_ = 0;
};

// What a run granted; closing it sends the rewards flying to the counters.
class TreasureMineRewardsPopup final : public UIPopup<TreasureMineRewardsPopupProperties> {
  ENGINE_REFLECT(TreasureMineRewardsPopup)
  engine::Ref<ListController> listController;
  engine::Ref<HeroSkinController> heroSkin;

  std::vector<engine::Object*> Rewards() const;
  bool IsFinished() const { return properties && properties->isFinished; }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void OnAfterDisappear() override;

 private:
  std::vector<std::unique_ptr<RewardValue>> rewards_;
};

// More tickets: for diamonds before a run, the store's pack after one.
class TreasureMineTokenPopup final : public UIPopup<TreasureMineTokenPopupProperties> {
  ENGINE_REFLECT(TreasureMineTokenPopup)
  int32_t ticketAmount = 5;
  double diamondPrice = 25;

  bool IsDiamondOffer() const {
    return !properties || properties->type == TreasureMineTokenPopupProperties::Type::Diamond;
  }
  bool IsIAPOffer() const { return !IsDiamondOffer(); }
  const std::string& DiamondCost() const { return diamondCost_; }

  void BuyWithDiamonds();
  void OpenStore();

 protected:
  void OnBeforeAppear() override;

 private:
  std::string diamondCost_;
};
