#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PositionConstraint.h"

// On the chapter scene's root: lets the scene follow a page of the meta
// screen horizontally as the pages scroll.
class AreaView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(AreaView)
  engine::Ref<engine::PositionConstraint> positionConstraint;

  // With an object the scene follows its x; with none it stops and stays.
  void SetConstraint(engine::GameObject* target);
};
