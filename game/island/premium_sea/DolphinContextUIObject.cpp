/*
 * Shows the diamond count of the dolphin that owns this widget. OnShow registers as a listener and
 * draws the present amount, OnDolphin redraws on a change, and OnHide unregisters.
 */
#include "game/island/premium_sea/DolphinContextUIObject.h"

#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<DolphinContextUIObject>& DolphinContextUIObject::Fields() {
  using T = DolphinContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("diamondContainer", &T::diamondContainer)
                                                 .Field("diamondAmount", &T::diamondAmount);
  return table;
}

void DolphinContextUIObject::OnShow() {
  // Drops an earlier registration first, so showing twice without a hide between doesn't leave
  // two.
  OnHide();
  GameEntity* owner = gameEntity();
  if (owner == nullptr || !owner->hasDolphin()) return;
  owner->AddDolphinListener(static_cast<IDolphinListener*>(this));
  listened_ = entities::EntityHandle<GameEntity>(owner);
  // The listener hears of later changes, so the current amount has to be drawn by hand.
  Refresh(owner->dolphin().collectedDiamonds);
}

void DolphinContextUIObject::OnHide() {
  // The entity or its listener component may be gone by now; the handle is reset either way.
  if (GameEntity* owner = listened_.Get(); owner != nullptr && owner->hasDolphinListener())
    owner->RemoveDolphinListener(static_cast<IDolphinListener*>(this));
  listened_.Reset();
}

void DolphinContextUIObject::OnDolphin(GameEntity*, double collectedDiamonds, double) { Refresh(collectedDiamonds); }

void DolphinContextUIObject::Refresh(double collectedDiamonds) {
  if (engine::GameObject* container = diamondContainer.get()) container->SetActive(collectedDiamonds > 0);
  if (ui::Text* text = diamondAmount.get()) text->SetText(UIHelper::FormatCurrency("diamond", collectedDiamonds));
}
