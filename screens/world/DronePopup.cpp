/*
 * Shows how long the drone's boost lasts and whether the upgrade is owned, and requests the drone
 * on activation. Refresh copies both values from the contexts into cached fields, switches the
 * badge and notifies the bindings; it runs before each appearance and on a boost purchase.
 * Purchases are heard through a meta entity created in OnBeforeAppear and destroyed in
 * OnAfterDisappear.
 */
#include "screens/world/DronePopup.h"

#include "ecs/Contexts.h"
#include "game/world/drone/DroneExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<DronePopup>& DronePopup::Fields() {
  using T = DronePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("upgradedBadge", &T::upgradedBadge)
                                                 .Property<const std::string&>("Duration", &T::Duration)
                                                 .Property("HasIAPBooster", &T::HasIAPBooster)
                                                 .Method("Activate", &T::Activate);
  return table;
}

void DronePopup::OnBeforeAppear() {
  Refresh();
  // Appearing twice without a disappearance between must not create a second listener entity.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyDroneBoostPurchasedListener(static_cast<IAnyDroneBoostPurchasedListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void DronePopup::OnAfterDisappear() {
  // The listener is a component of this entity, so destroying the entity drops it too.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void DronePopup::OnAnyDroneBoostPurchased(MetaEntity*) { Refresh(); }

void DronePopup::Refresh() {
  Contexts& contexts = Contexts::sharedInstance();
  hasIAPBooster_ = contexts.meta().isDroneBoostPurchased();
  duration_ = contexts.config().hasDroneNPCConfig()
                  ? DroneExtensions::FormatActiveTime(contexts.meta(), contexts.config().droneNPCConfig())
                  : std::string();
  if (engine::GameObject* badge = upgradedBadge.get()) badge->SetActive(hasIAPBooster_);
  // Both fields are already set, so a binding that reads either one back gets the new pair.
  OnPropertyChanged("HasIAPBooster");
  OnPropertyChanged("Duration");
}

// Sends nothing itself: it leaves a flagged entity in the game context for other code to act on.
void DronePopup::Activate() { Contexts::sharedInstance().game().CreateEntity()->isActivateDroneNPC(true); }
