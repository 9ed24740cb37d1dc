#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/utils/DateTime.h"
#include "generated/screens/energy/energy.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class MetaEntity;

// The energy refill widget: what a paid refill costs and gives, and the
// advert refills left with the time until they come back.
class EnergyViewModel final : public ViewModelBase, public IEnergyAdChanceListener {
  ENGINE_REFLECT(EnergyViewModel)
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void OnEnergyAdChance(MetaEntity* entity, const std::optional<DateTime>& resetDate, int32_t adChances) override;

  // Unaffordable: opens the shop on diamonds. Otherwise refills at once when
  // the player turned the confirmation off, else after the confirmation.
  void Purchase();
  // Called once a rewarded advert has paid out.
  void WatchedAd();

  const std::string& PaidCost() const { return paidCost_; }
  int32_t AdEnergyAmount() const { return adEnergyAmount_; }
  int32_t PaidEnergyAmount() const { return paidEnergyAmount_; }
  int32_t AdChances() const { return adChances_; }
  bool HasAdChance() const { return hasAdChance_; }
  const std::string& AdTimer() const { return adTimer_; }

 protected:
  void Update() override;

 private:
  void UpdateTimer();

  entities::EntityHandle<MetaEntity> energy_;
  std::string paidCost_;
  int32_t adEnergyAmount_ = 0;
  int32_t paidEnergyAmount_ = 0;
  int32_t adChances_ = 0;
  bool hasAdChance_ = false;
  std::string adTimer_;
};
