#pragma once

#include "game/world/triggers/TriggerSystem.h"

class Contexts;

// Fires the triggers that wait for a shop purchase, when the purchases change
// or such a trigger is made.
class OnProductPurchasedTriggerSystem final : public TriggerSystem {
 public:
  explicit OnProductPurchasedTriggerSystem(Contexts& contexts);

 protected:
  bool IsConditionMet(const MetaEntity& trigger) const override;
  void RemoveCondition(MetaEntity& trigger) const override;
};
