/*
 * Shows the diamonds from a map chest and holds the paused flights prepared for them until the
 * popup closes. Appearing drops leftovers, starts the base popup with the amount from the
 * properties and prepares the first entry. A watched advert adds the same amount to the currency
 * and prepares a second entry, and disappearing releases both.
 */
#include "screens/map/MapDiamondChestPopup.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<MapDiamondChestPopupProperties>;
template class UIPopup<MapDiamondChestPopupProperties>;
template class GainPopup<MapDiamondChestPopupProperties>;

namespace {

// The diamonds' paused flights, held by the returned entry.
RewardEntry PrepareFlights(double amount) {
  RewardEntry entry = RewardViewModel::FromAmount(amount);
  FlyingObjectHelper::CreateFlyingObject({MapDiamondChestPopup::kCurrency, entry});
  return entry;
}

}  // namespace

const engine::FieldTable<MapDiamondChestPopup>& MapDiamondChestPopup::Fields() {
  static const engine::FieldTable<MapDiamondChestPopup> table =
      engine::FieldTable<MapDiamondChestPopup>().Inherit(GainPopup<MapDiamondChestPopupProperties>::Fields());
  return table;
}

std::string MapDiamondChestPopup::FormatAmount(double amount) const {
  return UIHelper::FormatCurrency(kCurrency, amount);
}

void MapDiamondChestPopup::OnBeforeAppear() {
  // Must run before reward_ is assigned below, since the entries are the only way this class can
  // reach the old flights.
  DropFlights();
  const double amount = properties ? properties->amount : 0;
  Begin(amount);
  reward_ = PrepareFlights(amount);
}

void MapDiamondChestPopup::RewardedVideo() {
  if (!properties || RewardedWatched()) return;
  // Set before the grant, so a second call in the same showing stops at the check above.
  SetRewardedWatched(true);
  const double amount = properties->amount;
  CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), kCurrency, amount,
                                  CurrencyEventData{kEventType, ""});
  extraReward_ = PrepareFlights(amount);
  AnnounceExtra(amount);
}

void MapDiamondChestPopup::OnBeforeDisappear() {
  const engine::Vec3 origin = gameObject()->position();
  // Without an advert extraReward_ is empty and skipped. Both entries end up empty, so DropFlights
  // finds nothing to cancel next time.
  for (RewardEntry* entry : {&reward_, &extraReward_}) {
    if (*entry) RewardViewModel::ReleaseFlights(**entry, origin);
    entry->reset();
  }
}

void MapDiamondChestPopup::DropFlights() {
  // With no UIManager instance there is nothing to cancel through, and the entries are only
  // cleared.
  auto* module = UIManager::GetInstance() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  for (RewardEntry* entry : {&reward_, &extraReward_}) {
    if (*entry && module != nullptr)
      for (const auto& flight : (*entry)->flyingObjects)
        if (flight) module->CancelFlyingObject(flight, true);
    entry->reset();
  }
}
