/*
 * Answers a script call by finding the offer in the configuration, asking RepeatingOffersSystem
 * when it was last bought or expired, and comparing the time since then with the offer's interval.
 */
#include "game/shop/repeating_offers/IsRepeatedOfferReadyVSF.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/config/ConfigManager.h"
#include "framework/script/FunctionData.h"
#include "game/shop/repeating_offers/RepeatingOffersSystem.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/game/shop/repeating_offers/repeating_offers.ecs.h"

ScriptValue IsRepeatedOfferReadyVSF::Execute(FunctionData* data) const {
  const std::string item = data != nullptr ? data->item : std::string();
  const ConfigEntity* offer = item.empty() ? nullptr : ConfigManager::GetConfig(item);
  // Missing data, an empty item, an unknown id and a config of another kind all end in this
  // exception, so a wrong script call never reads as "not ready".
  if (offer == nullptr || !offer->hasRepeatingOfferConfig())
    throw std::invalid_argument("IsRepeatedOfferReady: " + (item.empty() ? std::string("no item") : item) +
                                " is no repeating offer");
  const RepeatingOfferConfigComponent& repeat = offer->repeatingOfferConfig();
  bool bought = false;
  const std::optional<DateTime> last = RepeatingOffersSystem::GetLastPurchaseDate(item, bought);
  if (repeat.showOnlyIfNotPurchased && bought) return ScriptValue(false);
  if (!last) return ScriptValue(true);
  // The bound is inclusive: with a repeatInterval of 3600 the offer is ready at 3600 seconds, not
  // at 3599.
  return ScriptValue(ShopExtensions::UtcNow().SecondsSince(*last) >= repeat.repeatInterval);
}
