/*
 * Takes a snapshot of the dolphin's diamonds on opening and settles it on closing. Two numbers
 * carry the state: held_ is what the dolphin will lose, and amount_ is what the player will gain.
 * They start equal, and the advert doubles amount_ alone. HandOver then credits one and subtracts
 * the other, so the bonus is never charged to the dolphin.
 */
#include "screens/popups/DolphinGainPopup.h"

#include <algorithm>
#include <cmath>

#include "ecs/Contexts.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/NumberExtensions.h"

namespace {

constexpr float kCountSeconds = 0.3f;

}  // namespace

const engine::FieldTable<DolphinGainPopup>& DolphinGainPopup::Fields() {
  using T = DolphinGainPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("amountText", &T::amountText)
                                                 .Field("textContainer", &T::textContainer)
                                                 .Field("advertButton", &T::advertButton)
                                                 .Method("RewardedVideo", &T::RewardedVideo);
  return table;
}

void DolphinGainPopup::OnBeforeAppear() {
  const GameContext& game = Contexts::sharedInstance().game();
  held_ = game.hasDolphin() ? game.dolphin().collectedDiamonds : 0;
  amount_ = held_;
  rewardedWatched_ = false;
  if (advertButton) advertButton->SetActive(true);
  ShowAmount(amount_);
}

void DolphinGainPopup::ShowAmount(double amount) {
  if (ui::Text* text = amountText.get()) text->SetText(NumberExtensions::FormatNumber(amount, "0.##"));
}

void DolphinGainPopup::RewardedVideo() {
  // A second call, or an empty dolphin, changes nothing. With 5 held, the first call makes amount_
  // 10 and leaves held_ at 5.
  if (rewardedWatched_ || amount_ <= 0) return;
  rewardedWatched_ = true;
  if (advertButton) advertButton->SetActive(false);
  const double before = amount_;
  amount_ *= 2;
  const engine::GameObject* anchor = textContainer ? textContainer.get() : gameObject();
  FlyingObjectHelper::ShowExtraFlyingText("+" + NumberExtensions::FormatNumber(before, "0.##"),
                                          ShowGenericTooltip::ViewportPoint(*anchor));
  engine::Ref<DolphinGainPopup> self(this);
  // The count-up touches the label alone; amount_ already has its doubled value, so closing during
  // the 0.3 seconds still grants the full sum.
  tween::Value(static_cast<float>(before), static_cast<float>(amount_), kCountSeconds, [self](float value) {
    if (self) self->ShowAmount(std::nearbyint(value));
  }).SetLink(gameObject());
}

void DolphinGainPopup::OnBeforeDisappear() {
  // The same conditions as in HandOver, so no diamonds fly when none will be credited.
  if (amount_ > 0 && Contexts::sharedInstance().game().dolphinEntity() != nullptr) {
    const engine::Vec3 from = ShowGenericTooltip::ViewportPoint(*gameObject());
    FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vec2{from.x, from.y}, kCurrency, amount_);
  }
  HandOver(amount_, held_);
  // Both are zeroed after the handover, so a repeated call would grant nothing.
  amount_ = 0;
  held_ = 0;
}

void DolphinGainPopup::HandOver(double granted, double held) {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* dolphin = contexts.game().dolphinEntity();
  if (granted <= 0 || dolphin == nullptr) return;
  CurrencyExtensions::AddCurrency(contexts.meta(), kCurrency, granted, CurrencyEventData{kEventType, ""});
  // A diamond gathered while the popup stood open stays with the dolphin.
  const DolphinComponent& kept = dolphin->dolphin();
  // Subtracting the snapshot keeps late arrivals: held 5, now 6, leaves 1. The floor at zero
  // covers a dolphin that holds less than at opening, and the timer is carried over unchanged.
  dolphin->ReplaceDolphin(std::max(0.0, kept.collectedDiamonds - held), kept.timer);
}
