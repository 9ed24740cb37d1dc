/*
 * Shows a crate's collecting time as the fill of a bar. OnShow registers on the owner and draws
 * the time reached so far, later changes redraw it, and OnHide unregisters from the remembered
 * entity.
 */
#include "game/island/sea_crates/CollectingSeaCrateContextUIObject.h"

#include "generated/GameEntity.h"
#include "platform/ui/Graphic.h"

const engine::FieldTable<CollectingSeaCrateContextUIObject>& CollectingSeaCrateContextUIObject::Fields() {
  using T = CollectingSeaCrateContextUIObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ContextUIObject::Fields()).Field("bar", &T::bar);
  return table;
}

void CollectingSeaCrateContextUIObject::OnShow() {
  GameEntity* owner = gameEntity();
  float fill = 0;
  if (owner != nullptr) {
    owner->AddCollectingSeaCrateListener(this);
    listened_ = entities::EntityHandle<GameEntity>(owner);
    // Seconds serve directly as the fill because collecting lasts 1.0 second: 0.4 seconds fills
    // 0.4 of the bar. Another duration would need a division here.
    if (owner->hasCollectingSeaCrate()) fill = owner->collectingSeaCrate().collectTime;
  }
  if (ui::Image* image = bar.get()) image->SetFillAmount(fill);
}

void CollectingSeaCrateContextUIObject::OnHide() {
  if (GameEntity* owner = listened_.Get(); owner != nullptr && owner->hasCollectingSeaCrateListener())
    owner->RemoveCollectingSeaCrateListener(this);
  listened_ = {};
}

void CollectingSeaCrateContextUIObject::OnCollectingSeaCrate(GameEntity*, float collectTime) {
  if (ui::Image* image = bar.get()) image->SetFillAmount(collectTime);
}
