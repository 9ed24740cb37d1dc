/*
 * Declares a bindable screen model that caches what it shows. The getters only return stored
 * values; pass events and the periodic Update refresh them and announce the changes by property
 * name. Initialize and Destroy bracket the time in which the object is registered for events.
 */
#pragma once

#include <memory>
#include <string>

#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class MetaEntity;

// The island pass's screen: whether it runs, what buying it and what the due
// days pay, whether a claim waits and how long the pass still runs.
class IslandPassViewModel final : public ViewModelBase,
                                  public IAnyIslandPassListener,
                                  public IAnyIslandPassRemovedListener {
  ENGINE_REFLECT(IslandPassViewModel)
  std::string passId = "island_pass";
  ~IslandPassViewModel() override;

  // The argument is ignored: the pass comes from `passId`, which must be set before this call.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void Update() override;
  void ClaimRewards();

  bool PassActive() const { return passActive_; }
  RewardValue* PurchaseReward() const { return purchaseReward_.get(); }
  RewardValue* DailyReward() const { return dailyReward_.get(); }
  bool CanClaimReward() const { return canClaimReward_; }
  const std::string& RemainingTimeToExpire() const { return remaining_; }

  void OnAnyIslandPass(MetaEntity* entity, bool, int32_t, DateTime, DateTime) override;
  void OnAnyIslandPassRemoved(MetaEntity* entity) override;

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void UpdateState();
  void UpdateTime();

  // Created by Initialize and destroyed by Destroy, unlike `pass_`, which only refers to an entity
  // that belongs to the game.
  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<MetaEntity> pass_;
  bool passActive_ = false;
  bool canClaimReward_ = false;
  // Both reward objects are allocated once and refilled in place, so the pointers the getters
  // return stay valid as long as this object.
  std::unique_ptr<RewardValue> purchaseReward_ = std::make_unique<RewardValue>();
  std::unique_ptr<RewardValue> dailyReward_ = std::make_unique<RewardValue>();
  // The last announced text, which UpdateTime compares with the new one.
  std::string remaining_;
};
