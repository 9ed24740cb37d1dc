/*
 * Shows a tooltip while the hero stands still near the owner entity. OnShow starts listening for
 * the hero and OnHide stops, while UpdateTooltip compares the hero's state with isTooltipActive_
 * and acts only on a difference.
 */
#include "game/island/production_booster/ProductionBoosterNPCContextUIObject.h"

#include "core/world_ui/ContextTooltip.h"
#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<ProductionBoosterNPCContextUIObject>& ProductionBoosterNPCContextUIObject::Fields() {
  using T = ProductionBoosterNPCContextUIObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ContextUIObject::Fields()).Field("tooltip", &T::tooltip);
  return table;
}

void ProductionBoosterNPCContextUIObject::OnShow() {
  GameEntity* owner = gameEntity();
  // A second OnShow without an OnHide must not add the listeners twice. The handle also records
  // which entity carries them, for OnHide to use.
  if (owner != nullptr && !listened_.Get()) {
    owner->AddHeroNearbyListener(static_cast<IHeroNearbyListener*>(this));
    owner->AddHeroNearbyRemovedListener(static_cast<IHeroNearbyRemovedListener*>(this));
    listened_ = entities::EntityHandle<GameEntity>(owner);
  }
  // Starting from a closed tooltip and a false flag lets UpdateTooltip open it at once when the
  // hero is already standing there.
  ContextTooltip::Close(tooltip.get());
  isTooltipActive_ = false;
  UpdateTooltip();
}

void ProductionBoosterNPCContextUIObject::OnHide() {
  if (GameEntity* owner = listened_.Get()) {
    if (owner->hasHeroNearbyListener()) owner->RemoveHeroNearbyListener(static_cast<IHeroNearbyListener*>(this));
    if (owner->hasHeroNearbyRemovedListener())
      owner->RemoveHeroNearbyRemovedListener(static_cast<IHeroNearbyRemovedListener*>(this));
  }
  listened_.Reset();
}

void ProductionBoosterNPCContextUIObject::UpdateTooltip() {
  const GameEntity* owner = gameEntity();
  // A hero who is near but still walking does not count.
  const bool stopped = owner != nullptr && owner->hasHeroNearby() && owner->heroNearby().isHeroStopped;
  if (stopped && !isTooltipActive_)
    ShowTooltip();
  else if (!stopped && isTooltipActive_)
    HideTooltip();
}

void ProductionBoosterNPCContextUIObject::ShowTooltip() {
  isTooltipActive_ = true;
  ContextTooltip::PopIn(tooltip.get(), *gameObject());
}

void ProductionBoosterNPCContextUIObject::HideTooltip() {
  isTooltipActive_ = false;
  ContextTooltip::PopOut(tooltip.get());
}
