#pragma once

#include "game/world/triggers/TriggerSystem.h"

class Contexts;

// Fires the triggers that wait for a player level, when the level changes or
// such a trigger is made.
class OnPlayerLevelTriggerSystem final : public TriggerSystem {
 public:
  explicit OnPlayerLevelTriggerSystem(Contexts& contexts);

 protected:
  bool IsConditionMet(const MetaEntity& trigger) const override;
  void RemoveCondition(MetaEntity& trigger) const override;
};
