#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "framework/utils/DateTime.h"

class ConfigEntity;
namespace cron {
class CronExpression;
}
class MetaEntity;
class ShopConfirmationPopupProperties;

// Ways into the shop from elsewhere in the game, and the rules of what is on
// offer and may be bought.
namespace ShopExtensions {

// Whether the product may be bought now, and how many units are left
// (negative: no limit). An expiry uses a unit of the limit as a purchase
// does. The product's own purchase script, when it has one, decides past the
// limit. Throws std::invalid_argument for a configuration that is no shop
// product, and the script's error when it does not return a boolean.
bool CanPurchaseProduct(const ConfigEntity& product, int32_t& remainingAmount);
// The limit alone: bought and expired units reached it.
bool IsSoldOut(const ConfigEntity& product);
// The products with the tag on offer now, in the tag's order: those with a
// live entity, and plain ones that the rule allows.
std::vector<ConfigEntity*> GetActiveProducts(const std::string& tag);
// A preview of what one unit gives, drawn with `seed`; none without content.
std::optional<RewardHelper::RewardData> GetProductRewards(const ConfigEntity& product,
                                                          std::optional<int32_t> seed = std::nullopt);
// The most units one buy-with-all purchase gives.
inline constexpr int32_t kPurchaseAllLimit = 100;
// A cost-map key and the position of its price option.
struct CurrencyCost {
  int32_t key = -1;
  int32_t index = -1;
  bool operator==(const CurrencyCost&) const = default;
};
// The option shown for `key`: the last affordable one that is not diamonds,
// else the last. (-1, -1) for a product not sold for currency.
CurrencyCost GetShopCurrencyCost(const ConfigEntity& product, int32_t key);
// The largest size the player can afford in a currency other than diamonds;
// else the smallest size of 0 or more with its last option.
CurrencyCost GetShopCurrencyCost(const ConfigEntity& product);
// The live product entity of the id; null when none.
MetaEntity* GetProductEntity(const std::string& productId);
// The time service's clock, or the engine's when no service runs.
DateTime UtcNow();
// The frame's time step, from the same source.
double DeltaTime();
// Timers are replaced, so that views hear of them, only when their whole
// seconds change; in between they are written in place.
bool WholeSecondsChanged(double before, double after);
// The next firing of the schedule strictly after `after`; none when it never
// fires again.
std::optional<DateTime> NextOccurrence(const cron::CronExpression& schedule, DateTime after);

// Opens the shop on the category of the currency (the top when the currency
// has none), telling the shop where it was opened from.
void OpenShopPopupByCurrency(const std::string& source, const std::string& currencyId);
// Applies the seconds spent away: lifetimes count down (an end date takes the
// true time left), refresh dates are checked against the clock on the next
// frame, and advert cooldowns count down. Expiries happen on the next frame.
void AddOfflineTime(double seconds);
// Buys at once when the player turned purchase confirmations off; else asks
// first with the shop confirmation that `describe` fills in, and buys on yes.
void ConfirmPurchase(const std::function<void(ShopConfirmationPopupProperties&)>& describe,
                     std::function<void()> purchase);

}  // namespace ShopExtensions
