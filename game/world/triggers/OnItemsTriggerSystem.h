#pragma once

#include "game/world/triggers/TriggerSystem.h"

class Contexts;

// Fires the triggers that wait for an item type to be owned, when an item
// changes or such a trigger is made.
class OnItemsTriggerSystem final : public TriggerSystem {
 public:
  explicit OnItemsTriggerSystem(Contexts& contexts);

 protected:
  bool IsConditionMet(const MetaEntity& trigger) const override;
  void RemoveCondition(MetaEntity& trigger) const override;
};
