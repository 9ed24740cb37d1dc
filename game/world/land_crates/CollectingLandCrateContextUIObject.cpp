/*
 * Ties the progress bar to its owner's CollectingLandCrate time. OnShow subscribes and sets the
 * bar to the time already reached, each later change arrives through the listener call, and OnHide
 * unsubscribes.
 */
#include "game/world/land_crates/CollectingLandCrateContextUIObject.h"

#include "generated/GameEntity.h"
#include "platform/ui/Graphic.h"

const engine::FieldTable<CollectingLandCrateContextUIObject>& CollectingLandCrateContextUIObject::Fields() {
  using T = CollectingLandCrateContextUIObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ContextUIObject::Fields()).Field("bar", &T::bar);
  return table;
}

void CollectingLandCrateContextUIObject::OnShow() {
  GameEntity* owner = gameEntity();
  float fill = 0;
  if (owner != nullptr) {
    owner->AddCollectingLandCrateListener(this);
    // Remembered as a handle so that OnHide unsubscribes from the entity used here and can tell
    // when it no longer exists.
    listened_ = entities::EntityHandle<GameEntity>(owner);
    if (owner->hasCollectingLandCrate()) fill = owner->collectingLandCrate().collectTime;
  }
  if (ui::Image* image = bar.get()) image->SetFillAmount(fill);
}

void CollectingLandCrateContextUIObject::OnHide() {
  if (GameEntity* owner = listened_.Get(); owner != nullptr && owner->hasCollectingLandCrateListener())
    owner->RemoveCollectingLandCrateListener(this);
  listened_ = {};
}

void CollectingLandCrateContextUIObject::OnCollectingLandCrate(GameEntity*, float collectTime) {
  // Seconds serve directly as the fill fraction because kCollectDuration is 1: 0.25 seconds fills
  // a quarter. Another duration would need a division here and in OnShow.
  if (ui::Image* image = bar.get()) image->SetFillAmount(collectTime);
}
