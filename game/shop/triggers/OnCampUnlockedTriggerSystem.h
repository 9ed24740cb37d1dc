#pragma once

#include "game/world/triggers/TriggerSystem.h"

class Contexts;

// Fires the triggers that wait for the map progression to reach a camp, when
// the progression changes or such a trigger is made.
class OnCampUnlockedTriggerSystem final : public TriggerSystem {
 public:
  explicit OnCampUnlockedTriggerSystem(Contexts& contexts);

 protected:
  bool IsConditionMet(const MetaEntity& trigger) const override;
  void RemoveCondition(MetaEntity& trigger) const override;
};
