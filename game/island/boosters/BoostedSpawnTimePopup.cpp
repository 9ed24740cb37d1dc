/*
 * Works out which spawn-time product comes next from the tier already bought, and shows it with
 * its own pair of gradient colours. OnBeforeAppear fills the bound values and announces each one,
 * while PurchaseProduct works the product out again. Both go through ProductFor, so the rule for
 * tiers and discounts lives in one place.
 */
#include "game/island/boosters/BoostedSpawnTimePopup.h"

#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/shop/store/StorePrices.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"

// Explicit instantiation emits these templates' members for this popup's properties in this
// translation unit.
template class UIFrame<BoostedSpawnTimePopupProperties>;
template class UIPopup<BoostedSpawnTimePopupProperties>;

const engine::FieldTable<BoostedSpawnTimePopup>& BoostedSpawnTimePopup::Fields() {
  using T = BoostedSpawnTimePopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<BoostedSpawnTimePopupProperties>::Fields())
          .Field("FirstIAP", &T::FirstIAP)
          .Field("SecondIAP", &T::SecondIAP)
          .Field("ThirdIAP", &T::ThirdIAP)
          .Field("FourthIAP", &T::FourthIAP)
          .Field("growthSpeedBoosterView", &T::growthSpeedBoosterView)
          .Method("PurchaseProduct", &T::PurchaseProduct)
          .Property<const std::string&>("ProductId", &T::ProductId)
          .Property("Gradient1", &T::Gradient1)
          .Property("Gradient2", &T::Gradient2)
          .Property("IsGrowthSpeedBoosterEnabled", &T::IsGrowthSpeedBoosterEnabled);
  return table;
}

const engine::FieldTable<BoostersInfoPopup>& BoostersInfoPopup::Fields() {
  static const engine::FieldTable<BoostersInfoPopup> table =
      engine::FieldTable<BoostersInfoPopup>().Inherit(UIPopup<UIPopupProperties>::Fields());
  return table;
}

// Returns the product id and, through offer, the matching gradient number from 0 to 3.
std::string BoostedSpawnTimePopup::ProductFor(MetaContext& meta, int& offer) {
  if (!meta.hasBoostedSpawnTime()) {
    offer = 0;
    return "dv_iap_boosted_spawn_time";
  }
  const int index = meta.boostedSpawnTime().index;
  // Index 0 or lower gives offer 1, index 1 gives 2 and anything higher stays at 3. Ids count one
  // ahead of offers: index 1 gives offer 2 and the id ending in _3.
  offer = index <= 0 ? 1 : index == 1 ? 2 : 3;
  const std::string plain = "dv_iap_boosted_spawn_time_" + std::to_string(offer + 1);
  const std::string discounted = plain + "_discounted";
  // The discounted id is used only while the meta context has an entity registered under it;
  // otherwise the plain one is.
  return ContextsExtensions::GetEntityWithUniqueId(meta, discounted) != nullptr ? discounted : plain;
}

void BoostedSpawnTimePopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  int offer = 0;
  productId_ = ProductFor(meta, offer);
  // The order must match the offer numbers. ProductFor returns nothing outside 0 to 3, so the
  // lookup below needs no bounds check.
  const std::vector<engine::Color>* colours[] = {&FirstIAP, &SecondIAP, &ThirdIAP, &FourthIAP};
  const std::vector<engine::Color>& gradient = *colours[offer];
  // A list with fewer than two colours leaves the previous gradient in place.
  if (gradient.size() >= 2) {
    gradient1_ = gradient[0];
    gradient2_ = gradient[1];
  }
  // Announced after all three values are set, so a binding that reads one of them on this call
  // does not meet a mix of old and new.
  OnPropertyChanged("ProductId");
  OnPropertyChanged("Gradient1");
  OnPropertyChanged("Gradient2");
  // Needs both the unlocked feature and an existing booster component; the view is switched by the
  // same value that the binding reports.
  growthEnabled_ = MetaFeatures::GROWTH_SPEED_BOOSTER.IsUnlocked() && meta.hasGrowthSpeedBooster();
  OnPropertyChanged("IsGrowthSpeedBoosterEnabled");
  if (engine::GameObject* growth = growthSpeedBoosterView.get()) growth->SetActive(growthEnabled_);
}

void BoostedSpawnTimePopup::PurchaseProduct() {
  // The next tier at the tap, not at the opening: a tier bought meanwhile is
  // not sold twice. Its content raises the spawn time once the store has paid.
  int offer = 0;
  // The offer number only matters for the colours and is ignored here.
  StorePrices::Purchase(ProductFor(Contexts::sharedInstance().meta(), offer));
}
