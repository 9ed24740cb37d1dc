#pragma once

#include "game/world/triggers/TriggerSystem.h"

class Contexts;

// Fires the triggers that wait for a building-unlock step, when a step is
// completed or such a trigger is made. It runs before the event systems, so
// a fired event trigger becomes its event in the same frame.
class OnBuildingUnlockProgressionTriggerSystem final : public TriggerSystem {
 public:
  explicit OnBuildingUnlockProgressionTriggerSystem(Contexts& contexts);

 protected:
  bool IsConditionMet(const MetaEntity& trigger) const override;
  void RemoveCondition(MetaEntity& trigger) const override;
};
