#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"

// Sits beside the effect view of the super-harvest scythe and sizes it, each
// time it appears, to the reach of a super harvest in world units.
class ScytheView final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(ScytheView)

  // The hero's harvest radius plus its SUPER_HARVEST_RANGE on the range of
  // the first super-harvest effect (2 without one).
  static float Reach();

 protected:
  void OnEnable() override;
};
