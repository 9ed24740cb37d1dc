#pragma once

#include "core/views/IEventListener.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

// Set on a view: the point its entity's widgets follow, as an offset from
// the entity's position.
class ContextUIAnchorObject final : public engine::Behaviour, public engine::Reflectable, public IEventListener {
  ENGINE_REFLECT(ContextUIAnchorObject)
  engine::Vec3 position;

  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity*) override {}
};
