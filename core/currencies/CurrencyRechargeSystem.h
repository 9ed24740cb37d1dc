#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class ITimeService;
class MetaEntity;
namespace entities {
class Group;
}

// Refills a recharging currency one unit per configured period, up to its
// cap, on the scaled frame time.
class CurrencyRechargeSystem final : public entities::IExecuteSystem {
 public:
  // Takes the time service of the game services.
  explicit CurrencyRechargeSystem(Contexts& contexts);
  CurrencyRechargeSystem(Contexts& contexts, ITimeService* time);

  void Execute() override;

 private:
  entities::Group& group_;
  ITimeService* time_;
  std::vector<MetaEntity*> buffer_;
};
