/*
 * Grants a sea crate's rewarded share to the warehouse when the advert has been watched, and
 * starts the flights of materials when the popup closes. The watched flag kept by the base popup
 * links the two: it blocks a second grant and decides whether the rewarded materials fly too.
 */
#include "screens/island/SeaCratePopup.h"

#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/warehouse/WarehouseExtensions.h"

template class UIFrame<SeaCratePopupProperties>;
template class UIPopup<SeaCratePopupProperties>;
template class GainPopup<SeaCratePopupProperties>;

const engine::FieldTable<SeaCratePopup>& SeaCratePopup::Fields() {
  using T = SeaCratePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GainPopup<SeaCratePopupProperties>::Fields())
                                                 .Property("HasStoneHeadOrder", &T::HasStoneHeadOrder);
  return table;
}

void SeaCratePopup::OnBeforeAppear() {
  Begin(properties ? RewardViewModel::TotalAmount(properties->materials) : 0.0);
  hasStoneHeadOrder_ = true;
  OnPropertyChanged("HasStoneHeadOrder");
}

void SeaCratePopup::RewardedVideo() {
  if (!properties || RewardedWatched()) return;
  // Set before the grant, so a repeated call returns at the check above.
  SetRewardedWatched(true);
  Collect(*properties);
  AnnounceExtra(RewardViewModel::TotalAmount(properties->rewardedMaterials));
}

void SeaCratePopup::Collect(const SeaCratePopupProperties& properties) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Pairs with an empty reward are skipped. An id listed twice is added twice, once for each pair.
  for (const auto& [id, reward] : properties.rewardedMaterials)
    if (reward) WarehouseExtensions::AddToWarehouse(meta, id, CheckedCast<int32_t>(reward->amount));
}

SeaCratePopup::Materials SeaCratePopup::HandedOver(const SeaCratePopupProperties& properties, bool watched) {
  // Works on a copy, so the properties keep the two shares apart.
  Materials flights = properties.materials;
  if (watched) flights.insert(flights.end(), properties.rewardedMaterials.begin(), properties.rewardedMaterials.end());
  return flights;
}

void SeaCratePopup::OnBeforeDisappear() {
  // The warehouse already holds everything; the flights only show it.
  if (properties) GainPopupEffects::StartCollectAnimation(HandedOver(*properties, RewardedWatched()), *gameObject());
}
