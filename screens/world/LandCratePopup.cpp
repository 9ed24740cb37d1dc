/*
 * Offers a crate's materials and grants them once through the rewarded path. OnBeforeAppear passes
 * the total to Begin; RewardedVideo marks the offer as taken, collects it and closes the popup;
 * OnBeforeDisappear plays the collect animation only if that mark is set.
 */
#include "screens/world/LandCratePopup.h"

#include <memory>

#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "generated/core/rewards/rewards.ecs.h"

template class UIFrame<LandCratePopupProperties>;
template class UIPopup<LandCratePopupProperties>;
template class GainPopup<LandCratePopupProperties>;

const engine::FieldTable<LandCratePopup>& LandCratePopup::Fields() {
  static const engine::FieldTable<LandCratePopup> table =
      engine::FieldTable<LandCratePopup>().Inherit(GainPopup<LandCratePopupProperties>::Fields());
  return table;
}

double LandCratePopup::Total(const LandCratePopupProperties& properties) {
  return RewardViewModel::TotalAmount(properties.rewardedMaterials);
}

void LandCratePopup::OnBeforeAppear() { Begin(properties ? Total(*properties) : 0.0); }

void LandCratePopup::RewardedVideo() {
  if (!properties || RewardedWatched()) return;
  // Set before Collect, so a nested or repeated call returns above and cannot grant the materials
  // twice.
  SetRewardedWatched(true);
  // Held, as the crate's collection may show the popup again with others.
  const std::shared_ptr<LandCratePopupProperties> taken = properties;
  Collect(*taken);
  Close();
}

void LandCratePopup::OnBeforeDisappear() {
  if (properties && RewardedWatched())
    GainPopupEffects::StartCollectAnimation(properties->rewardedMaterials, *gameObject());
}

void LandCratePopup::Collect(const LandCratePopupProperties& properties) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Empty reward pointers are skipped, and each amount goes through a checked conversion to a
  // 32-bit integer.
  for (const auto& [id, reward] : properties.rewardedMaterials)
    if (reward) WarehouseExtensions::AddToWarehouse(meta, id, CheckedCast<int32_t>(reward->amount));
  // Called after the loop, so the callback finds the materials already in the warehouse.
  if (properties.onCollect) properties.onCollect();
}
