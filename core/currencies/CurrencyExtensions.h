#pragma once

#include <optional>
#include <string>
#include <vector>

class MetaContext;
class MetaEntity;

// Why a currency changed; given, the change is reported to analytics.
struct CurrencyEventData {
  std::string type;
  std::string itemId;
};

// The only way game code reads and changes currency amounts. A currency is
// the meta entity whose unique id is the currency id. An unknown id is a
// configuration error: it is logged with the id, reads 0, affords nothing
// and changes nothing.
namespace CurrencyExtensions {

double GetCurrency(MetaContext& meta, const std::string& currencyId);
// Replaces the amount; nothing else happens.
void SetCurrency(MetaContext& meta, const std::string& currencyId, double amount);
// True while the currency is infinite.
bool CanAfford(MetaContext& meta, const std::string& currencyId, double amount);
// Takes the amount without a lower bound (callers check CanAfford first).
// False, with the amount kept, while the currency is infinite.
bool SpendCurrency(MetaContext& meta, const std::string& currencyId, double amount,
                   const std::optional<CurrencyEventData>& data = std::nullopt);
void AddCurrency(MetaContext& meta, const std::string& currencyId, double amount,
                 const std::optional<CurrencyEventData>& data = std::nullopt);
// Adds `time` seconds to the currency's infinite period, starting one.
void AddInfiniteCurrency(MetaContext& meta, const std::string& currencyId, float time);

// The most a rechargeable currency refills to: its configured max, raised by
// the extra limit and the extra energy recharge when the entity has them.
float GetRechargeCap(const MetaEntity& currency);

// Developer-console operations ("add_currency", "remove_currency") on the
// shared meta context, reported as "console_add".
void ConsoleAddCurrency(const std::string& currencyId, double amount);
void ConsoleRemoveCurrency(const std::string& currencyId, double amount);
// The currency configuration ids that contain `text`: the suggestions for
// the console's currency id.
std::vector<std::string> CurrencyIdAutoComplete(const std::string& text);

}  // namespace CurrencyExtensions
