#include "game/island/production_booster/ProductionBoosterNPCContextUIObject.h"

#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr float kTooltipSeconds = 0.25f;

}  // namespace

const engine::FieldTable<ProductionBoosterNPCContextUIObject>& ProductionBoosterNPCContextUIObject::Fields() {
  using T = ProductionBoosterNPCContextUIObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ContextUIObject::Fields()).Field("tooltip", &T::tooltip);
  return table;
}

void ProductionBoosterNPCContextUIObject::OnShow() {
  GameEntity* owner = gameEntity();
  if (owner != nullptr && !listened_.Get()) {
    owner->AddHeroNearbyListener(static_cast<IHeroNearbyListener*>(this));
    owner->AddHeroNearbyRemovedListener(static_cast<IHeroNearbyRemovedListener*>(this));
    listened_ = entities::EntityHandle<GameEntity>(owner);
  }
  if (engine::GameObject* tip = tooltip.get()) {
    tween::Kill(tip);
    tip->SetActive(false);
  }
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
  const bool stopped = owner != nullptr && owner->hasHeroNearby() && owner->heroNearby().isHeroStopped;
  if (stopped && !isTooltipActive_)
    ShowTooltip();
  else if (!stopped && isTooltipActive_)
    HideTooltip();
}

void ProductionBoosterNPCContextUIObject::ShowTooltip() {
  isTooltipActive_ = true;
  engine::GameObject* tip = tooltip.get();
  if (tip == nullptr) return;
  tween::Kill(tip);
  tip->SetLocalScale({0, 0, 0});
  tip->SetActive(true);
  tween::Scale(tip, {1, 1, 1}, kTooltipSeconds).SetEase(tween::Ease::OutQuart);
  gameObject()->SetAsLastSibling();
}

void ProductionBoosterNPCContextUIObject::HideTooltip() {
  isTooltipActive_ = false;
  engine::GameObject* tip = tooltip.get();
  if (tip == nullptr) return;
  tween::Kill(tip);
  engine::Ref<engine::GameObject> held(tip);
  tween::Scale(tip, {0, 0, 0}, kTooltipSeconds).SetEase(tween::Ease::OutQuart).OnComplete([held] {
    if (engine::GameObject* object = held.get()) object->SetActive(false);
  });
}
