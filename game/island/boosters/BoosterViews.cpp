/*
 * Drives the booster views on screen: a popup and a panel with little code of their own, and the
 * bar and scale of the speed-booster NPC. The bar polls its entity on each update, while the scale
 * is set on showing and afterwards by camera size events, for which the controller registers
 * itself on its entity.
 */
#include "game/island/boosters/BoosterViews.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

const engine::FieldTable<SeedRainPopup>& SeedRainPopup::Fields() {
  using T = SeedRainPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<UIPopupProperties>::Fields()).Method("ClosePopup", &T::ClosePopup);
  return table;
}

// The back action ends here too, so both ways of closing send the event.
void SeedRainPopup::ClosePopup() {
  Close();
  if (GameServices::IsInitialized())
    if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
      analytics->SendBoosterEvent("seed_rain", "popup_close");
}

const engine::FieldTable<BoostersPanel>& BoostersPanel::Fields() {
  static const engine::FieldTable<BoostersPanel> table =
      engine::FieldTable<BoostersPanel>().Inherit(UIPanel<>::Fields());
  return table;
}

const engine::FieldTable<SpeedBoosterContextUIObject>& SpeedBoosterContextUIObject::Fields() {
  using T = SpeedBoosterContextUIObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ContextUIObject::Fields()).Field("bar", &T::bar);
  return table;
}

void SpeedBoosterContextUIObject::Update() {
  GameEntity* npc = gameEntity();
  // The timer serves directly as the fill, which fits a wait of one second: 0.25 seconds fills a
  // quarter. Without the entity or its component the bar keeps its last fill.
  if (ui::Image* image = bar.get(); image != nullptr && npc != nullptr && npc->hasSpeedBoosterNPC())
    image->SetFillAmount(npc->speedBoosterNPC().timer);
}

const engine::FieldTable<SpeedBoosterNPCViewController>& SpeedBoosterNPCViewController::Fields() {
  static const engine::FieldTable<SpeedBoosterNPCViewController> table =
      engine::FieldTable<SpeedBoosterNPCViewController>().Inherit(GameElementViewController::Fields());
  return table;
}

void SpeedBoosterNPCViewController::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  if (entity != nullptr) entity->AddAnyOrtographicSizeListener(static_cast<IAnyOrtographicSizeListener*>(this));
}

void SpeedBoosterNPCViewController::DeregisterListeners(GameEntity* entity) {
  // Undone in the reverse order of registration; the check covers an entity whose listener is
  // already gone.
  if (entity != nullptr && entity->hasAnyOrtographicSizeListener())
    entity->RemoveAnyOrtographicSizeListener(static_cast<IAnyOrtographicSizeListener*>(this));
  GameElementViewController::DeregisterListeners(entity);
}

void SpeedBoosterNPCViewController::Show() {
  GameElementViewController::Show();
  // Events report later changes, so the current camera size is read here; otherwise the NPC would
  // keep its old scale until the next zoom.
  GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  if (camera != nullptr && camera->hasOrtographicSize()) Resize(camera->ortographicSize().value);
}

void SpeedBoosterNPCViewController::Resize(float orthographicSize) {
  // At 0.125 per unit, a camera size of 8 gives scale 1 and a size of 12 gives 1.5, which cancels
  // the zoom.
  gameObject()->SetLocalScale({orthographicSize * kScalePerSize, orthographicSize * kScalePerSize, 0});
}
