/*
 * Keeps a fill image and its container in step with one entity's health by listening to that
 * entity while shown. OnShow registers and pushes the current values once, and OnHealth takes the
 * changes after that. Showing, hiding and destroying all go through Unregister, so at most one
 * registration is held.
 */
#include "game/combat/health/HealthBarContextUIObject.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

const engine::FieldTable<HealthBarContextUIObject>& HealthBarContextUIObject::Fields() {
  using T = HealthBarContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("healthContainer", &T::healthContainer)
                                                 .Field("healthBar", &T::healthBar)
                                                 .Field("disableOnMaxHealth", &T::disableOnMaxHealth);
  return table;
}

void HealthBarContextUIObject::OnShow() {
  Unregister();
  GameEntity* owner = gameEntity();
  if (owner == nullptr) return;
  owner->AddHealthListener(static_cast<IHealthListener*>(this));
  listened_ = entities::EntityHandle<GameEntity>(owner);
  if (engine::GameObject* container = healthContainer.get()) container->SetActive(true);
  // The unit's present health is pushed by hand, since no change may come for a while. It has to
  // follow the switching on of the container, which OnHealth may hide again.
  if (owner->hasHealth()) OnHealth(owner, owner->health().current, owner->health().max);
}

void HealthBarContextUIObject::OnHide() { Unregister(); }

void HealthBarContextUIObject::OnDestroy() { Unregister(); }

void HealthBarContextUIObject::OnHealth(GameEntity*, double current, double max) {
  // A maximum of zero gives an empty bar instead of a division by zero; 30 of 120 fills a quarter.
  if (ui::Image* bar = healthBar.get()) bar->SetFillAmount(max > 0 ? static_cast<float>(current / max) : 0.0f);
  if (!disableOnMaxHealth) return;
  if (engine::GameObject* container = healthContainer.get()) container->SetActive(current > 0 && current < max);
}

void HealthBarContextUIObject::Unregister() {
  // The handle may come back empty and the owner may have lost its listener component, so both are
  // checked before the removal.
  if (GameEntity* owner = listened_.Get(); owner != nullptr && owner->hasHealthListener())
    owner->RemoveHealthListener(static_cast<IHealthListener*>(this));
  listened_.Reset();
}
