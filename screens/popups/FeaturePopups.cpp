/*
 * Backs two store offers, the camp upgrade frame and the daily reward frame. Each offer creates a
 * meta entity that listens for its premium component while the popup is up. Purchase just starts
 * the store's flow; the popup closes when the component's event arrives, and the listener entity
 * is destroyed after the popup has disappeared.
 */
#include "screens/popups/FeaturePopups.h"

#include "ecs/Contexts.h"
#include "game/shop/store/StorePrices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"

namespace {

template <class Popup>
const engine::FieldTable<Popup>& PlainFields() {
  // The static belongs to the template instance, so each popup type gets its own table, built on
  // first use.
  static const engine::FieldTable<Popup> table =
      engine::FieldTable<Popup>().Inherit(UIPopup<UIPopupProperties>::Fields());
  return table;
}

// An offer's frame: its buy button sells the offer's product through the store.
template <class Popup>
const engine::FieldTable<Popup>& OfferFields() {
  static const engine::FieldTable<Popup> table =
      engine::FieldTable<Popup>().Inherit(UIPopup<UIPopupProperties>::Fields()).Method("Purchase", &Popup::Purchase);
  return table;
}

// The entity may already be gone, so it is looked up through the handle before being destroyed.
// The reset matters too: OnBeforeAppear skips registration while the handle is set.
void StopListening(entities::EntityHandle<MetaEntity>& listener) {
  if (MetaEntity* entity = listener.Get()) entity->Destroy();
  listener.Reset();
}

}  // namespace

const engine::FieldTable<PremiumLandPopup>& PremiumLandPopup::Fields() { return OfferFields<PremiumLandPopup>(); }

void PremiumLandPopup::OnBeforeAppear() {
  // A handle still set means a listener exists; a second one would be left without an owner, as
  // the handle tracks a single entity.
  if (metaListener_) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  // The cast selects the interface part of this object, which the listener component is given to
  // call back.
  listener->AddAnyPremiumLandListener(static_cast<IAnyPremiumLandListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
}

void PremiumLandPopup::Purchase() { StorePrices::Purchase(kProduct); }

void PremiumLandPopup::OnAfterDisappear() { StopListening(metaListener_); }

void PremiumLandPopup::OnAnyPremiumLand(MetaEntity*, DateTime,
                                        const OrderedMap<std::string, PremiumLandComponent_SpawnData>&) {
  Close();
}

const engine::FieldTable<PremiumSeaPopup>& PremiumSeaPopup::Fields() { return OfferFields<PremiumSeaPopup>(); }

void PremiumSeaPopup::OnBeforeAppear() {
  if (metaListener_) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyPremiumSeaListener(static_cast<IAnyPremiumSeaListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
}

void PremiumSeaPopup::Purchase() { StorePrices::Purchase(kProduct); }

void PremiumSeaPopup::OnAfterDisappear() { StopListening(metaListener_); }

// The values do not matter here: the event itself is the signal to close.
void PremiumSeaPopup::OnAnyPremiumSea(MetaEntity*, double, int32_t, DateTime) { Close(); }

const engine::FieldTable<CampUpgradePopup>& CampUpgradePopup::Fields() {
  using T = CampUpgradePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("islandContent", &T::islandContent)
                                                 .Field("mapContent", &T::mapContent);
  return table;
}

void CampUpgradePopup::OnBeforeAppear() {
  // A loaded world decides between the two views, so exactly one of those bound is active: with a
  // world the island's, without one the map's.
  const bool island = Contexts::sharedInstance().game().hasWorld();
  if (islandContent) islandContent->SetActive(island);
  if (mapContent) mapContent->SetActive(!island);
}

const engine::FieldTable<DailyRewardPopup>& DailyRewardPopup::Fields() { return PlainFields<DailyRewardPopup>(); }
