#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class ITimeService;
class MetaEntity;
namespace entities {
class Group;
}

// Counts down infinite-currency periods on the scaled frame time and ends
// them when they run out.
class InfiniteCurrencyTimerSystem final : public entities::IExecuteSystem {
 public:
  // Takes the time service of the game services.
  explicit InfiniteCurrencyTimerSystem(Contexts& contexts);
  InfiniteCurrencyTimerSystem(Contexts& contexts, ITimeService* time);

  void Execute() override;

 private:
  entities::Group& group_;
  ITimeService* time_;
  std::vector<MetaEntity*> buffer_;
};
