#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace ui {
class Image;
}  // namespace ui

// A unit's health over its head; by default shown only while it is hurt and
// still alive.
class HealthBarContextUIObject final : public ContextUIObject, public IHealthListener {
  ENGINE_REFLECT(HealthBarContextUIObject)
  engine::Ref<engine::GameObject> healthContainer;
  engine::Ref<ui::Image> healthBar;
  bool disableOnMaxHealth = true;

  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void OnHealth(GameEntity* entity, double current, double max) override;

 private:
  void Unregister();

  entities::EntityHandle<GameEntity> listened_;
};
