/*
 * Pays out the diamonds the dolphin has collected. OnBeforeAppear records the held amount,
 * RewardedVideo may double the amount to grant once, and OnBeforeDisappear starts the flying
 * diamonds and then calls HandOver. The player and the dolphin change only in HandOver, so the
 * advert alone credits nothing.
 */
#include "screens/island/DolphinGainPopup.h"

#include <algorithm>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"

template class GainPopup<UIPopupProperties>;

const engine::FieldTable<DolphinGainPopup>& DolphinGainPopup::Fields() {
  static const engine::FieldTable<DolphinGainPopup> table =
      engine::FieldTable<DolphinGainPopup>().Inherit(GainPopup<UIPopupProperties>::Fields());
  return table;
}

void DolphinGainPopup::OnBeforeAppear() {
  const GameContext& game = Contexts::sharedInstance().game();
  held_ = game.hasDolphin() ? game.dolphin().collectedDiamonds : 0;
  Begin(held_);
}

void DolphinGainPopup::RewardedVideo() {
  if (RewardedWatched() || currentAmount_ <= 0) return;
  SetRewardedWatched(true);
  // Announced before doubling, because the extra equals the amount shown so far.
  AnnounceExtra(currentAmount_);
  currentAmount_ *= 2;
}

void DolphinGainPopup::OnBeforeDisappear() {
  if (currentAmount_ > 0 && Contexts::sharedInstance().game().dolphinEntity() != nullptr) {
    const engine::Vec3 from = ViewportPosition();
    FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vec2{from.x, from.y}, kCurrency, currentAmount_);
  }
  // held_ is the undoubled amount: 30 held with a watched advert grants 60 but takes only 30 from
  // the dolphin.
  HandOver(currentAmount_, held_);
  // With 0 left, a second call would grant nothing.
  currentAmount_ = 0;
  held_ = 0;
}

void DolphinGainPopup::HandOver(double granted, double held) {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* dolphin = contexts.game().dolphinEntity();
  if (granted <= 0 || dolphin == nullptr) return;
  CurrencyExtensions::AddCurrency(contexts.meta(), kCurrency, granted, CurrencyEventData{kEventType, ""});
  // A diamond gathered while the popup stood open stays with the dolphin.
  const DolphinComponent& kept = dolphin->dolphin();
  // If 30 were held at opening and the dolphin now has 35, 5 stay; the maximum keeps the result
  // from going below 0.
  dolphin->ReplaceDolphin(std::max(0.0, kept.collectedDiamonds - held), kept.timer);
}
