#include "screens/popups/DolphinGainPopup.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "platform/ui/Text.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<DolphinGainPopup>& DolphinGainPopup::Fields() {
  using T = DolphinGainPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<UIPopupProperties>::Fields()).Field("amountText", &T::amountText);
  return table;
}

void DolphinGainPopup::OnBeforeAppear() {
  const GameContext& game = Contexts::sharedInstance().game();
  amount_ = game.hasDolphin() ? game.dolphin().collectedDiamonds : 0;
  if (ui::Text* text = amountText.get()) text->SetText(UIHelper::FormatCurrency(kCurrency, amount_));
}

void DolphinGainPopup::OnBeforeDisappear() {
  HandOver(amount_);
  amount_ = 0;
}

void DolphinGainPopup::HandOver(double amount) {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* dolphin = contexts.game().dolphinEntity();
  if (amount <= 0 || dolphin == nullptr) return;
  CurrencyExtensions::AddCurrency(contexts.meta(), kCurrency, amount, CurrencyEventData{kEventType, ""});
  // A diamond gathered while the popup stood open stays with the dolphin.
  const DolphinComponent& held = dolphin->dolphin();
  dolphin->ReplaceDolphin(std::max(0.0, held.collectedDiamonds - amount), held.timer);
}
