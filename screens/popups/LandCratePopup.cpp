/*
 * Shows the sum of the offered materials and, once Watch runs, grants them and closes.
 * OnPropertiesSet writes the total, 0 without properties. Watch hands Collect a copy, and Close
 * follows even when there was nothing to collect.
 */
#include "screens/popups/LandCratePopup.h"

#include <functional>
#include <utility>
#include <vector>

#include "ecs/Contexts.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "generated/game/core/rewards/rewards.ecs.h"
#include "platform/ui/Text.h"
#include "ui/utils/NumberExtensions.h"

const engine::FieldTable<LandCratePopup>& LandCratePopup::Fields() {
  using T = LandCratePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<LandCratePopupProperties>::Fields())
                                                 .Field("totalText", &T::totalText)
                                                 .Method("Watch", &T::Watch);
  return table;
}

double LandCratePopup::Total(const LandCratePopupProperties& properties) {
  return RewardViewModel::TotalAmount(properties.rewardedMaterials);
}

void LandCratePopup::OnPropertiesSet() {
  if (ui::Text* text = totalText.get())
    text->SetText(NumberExtensions::FormatNumber(properties ? Total(*properties) : 0.0, "0.##"));
}

void LandCratePopup::Watch() {
  // A copy: the close may show the popup again with other properties.
  if (properties) Collect(LandCratePopupProperties(*properties));
  Close();
}

void LandCratePopup::Collect(const LandCratePopupProperties& properties) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A pair with a null reward is skipped. The cast drops the fraction, so 2.75 adds 2 units.
  for (const auto& [id, reward] : properties.rewardedMaterials)
    if (reward) WarehouseExtensions::AddToWarehouse(meta, id, static_cast<int32_t>(reward->amount));
  // Runs after the loop, so the callback finds the materials already added.
  if (properties.onCollect) properties.onCollect();
}
