#include "screens/popups/MagicianPopup.h"

#include "ecs/Contexts.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/world/magician/magician.ecs.h"
#include "platform/engine/Math.h"
#include "platform/ui/Text.h"
#include "screens/popups/ShopConfirmationPopupProperties.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<MagicianPopup>& MagicianPopup::Fields() {
  using T = MagicianPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Field("priceText", &T::priceText)
                                                 .Method("Purchase", &T::Purchase);
  return table;
}

double MagicianPopup::Price() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasMagicianConfig() ? config.magicianConfig().purchaseCost : 0;
}

void MagicianPopup::OnPropertiesSet() {
  if (ui::Text* text = priceText.get()) text->SetText(UIHelper::FormatCurrency(kCurrency, Price()));
}

void MagicianPopup::Purchase() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const double price = Price();
  if (!CurrencyExtensions::CanAfford(meta, kCurrency, price)) {
    FlyingObjectHelper::NotEnoughCurrencyFlyingText(kCurrency, engine::Vec3{});
    ShopExtensions::OpenShopPopupByCurrency(kSource, kCurrency);
    return;
  }
  engine::Ref<MagicianPopup> self(this);
  const auto buy = [self] {
    if (Buy() && self) self->Close();
  };
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = "The magician";
        confirmation.costCurrency = kCurrency;
        confirmation.costAmount = price;
      },
      buy);
}

bool MagicianPopup::Buy() {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* magician = contexts.game().magicianEntity();
  if (magician == nullptr || magician->isDestroyed()) return false;
  const double price = Price();
  if (!CurrencyExtensions::CanAfford(contexts.meta(), kCurrency, price)) {
    ShopExtensions::OpenShopPopupByCurrency(kSource, kCurrency);
    return false;
  }
  // Past CanAfford a spend fails only while diamonds are infinite, which
  // still pays.
  CurrencyExtensions::SpendCurrency(contexts.meta(), kCurrency, price, CurrencyEventData{kSource, ""});
  magician->isDestroyed(true);
  return true;
}
