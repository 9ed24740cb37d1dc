/*
 * Switches a building's widget between its compact face and its tooltip. OnShow puts the widget on
 * its owner's hero-nearby listeners and resets what is drawn. From there, and from both listener
 * callbacks, control goes to DecideTooltip, which compares WantsTooltip with isTooltipActive_ and
 * acts only when they differ. OnHide takes the listeners off again.
 */
#include "game/world/level/WorldBuildingContextUIObject.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

const engine::FieldTable<WorldBuildingContextUIObject>& WorldBuildingContextUIObject::Fields() {
  using T = WorldBuildingContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("tooltip", &T::tooltip)
                                                 .Field("context", &T::context);
  return table;
}

void WorldBuildingContextUIObject::OnShow() {
  // A second OnShow without an OnHide between would otherwise leave the widget registered on an
  // earlier owner.
  Unregister();
  if (GameEntity* owner = gameEntity()) {
    owner->AddHeroNearbyListener(static_cast<IHeroNearbyListener*>(this));
    owner->AddHeroNearbyRemovedListener(static_cast<IHeroNearbyRemovedListener*>(this));
    listened_ = entities::EntityHandle<GameEntity>(owner);
  }
  if (engine::GameObject* t = tooltip.get()) {
    // A closing tween from an earlier showing would otherwise go on shrinking the tooltip and swap
    // the objects at its end.
    tween::Kill(t);
    t->SetActive(false);
  }
  if (engine::GameObject* c = context.get()) c->SetActive(true);
  isTooltipActive_ = false;
  // Asked at once, since the hero may already be standing at the building when the widget appears.
  DecideTooltip();
}

void WorldBuildingContextUIObject::OnHide() { Unregister(); }

void WorldBuildingContextUIObject::Unregister() {
  // The stored handle, not gameEntity(), names the entity that was registered on, as the two may
  // differ by now.
  if (GameEntity* owner = listened_.Get()) {
    if (owner->hasHeroNearbyListener()) owner->RemoveHeroNearbyListener(static_cast<IHeroNearbyListener*>(this));
    if (owner->hasHeroNearbyRemovedListener())
      owner->RemoveHeroNearbyRemovedListener(static_cast<IHeroNearbyRemovedListener*>(this));
  }
  listened_.Reset();
}

bool WorldBuildingContextUIObject::WantsTooltip(const GameEntity& owner) const {
  return owner.hasHeroNearby() && owner.heroNearby().isHeroStopped;
}

void WorldBuildingContextUIObject::DecideTooltip() {
  const GameEntity* owner = gameEntity();
  const bool wanted = owner != nullptr && WantsTooltip(*owner);
  if (wanted && !isTooltipActive_)
    ShowTooltip();
  else if (!wanted && isTooltipActive_)
    HideTooltip();
}

void WorldBuildingContextUIObject::ShowTooltip() {
  isTooltipActive_ = true;
  engine::GameObject* t = tooltip.get();
  if (t != nullptr) {
    tween::Kill(t);
    t->SetLocalScale({0, 0, 0});
  }
  if (engine::GameObject* c = context.get()) c->SetActive(false);
  if (t != nullptr) {
    t->SetActive(true);
    tween::Scale(t, {1, 1, 1}, kTooltipSeconds).SetEase(tween::Ease::OutQuart);
  }
  // Drawn above the other widgets while it is open.
  gameObject()->SetAsLastSibling();
}

void WorldBuildingContextUIObject::HideTooltip() {
  isTooltipActive_ = false;
  engine::GameObject* t = tooltip.get();
  if (t == nullptr) {
    if (engine::GameObject* c = context.get()) c->SetActive(true);
    return;
  }
  tween::Kill(t);
  // The face comes back only when the shrinking has ended, so the two are not drawn over each
  // other.
  tween::Scale(t, {0, 0, 0}, kTooltipSeconds)
      .SetEase(tween::Ease::OutQuart)
      .OnComplete([tip = engine::Ref<engine::GameObject>(t), face = context] {
        if (engine::GameObject* o = tip.get()) o->SetActive(false);
        if (engine::GameObject* o = face.get()) o->SetActive(true);
      });
}

void WorldBuildingContextUIObject::OnHeroNearby(GameEntity*, bool) { DecideTooltip(); }

void WorldBuildingContextUIObject::OnHeroNearbyRemoved(GameEntity*) { DecideTooltip(); }
