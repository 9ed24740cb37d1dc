#pragma once

#include <optional>
#include <string>

class MetaContext;

// Why a currency changed; given, the change is reported to analytics.
struct CurrencyEventData {
  std::string type;
  std::string itemId;
};

// The only way game code reads and changes currency amounts. A currency is
// the meta entity whose unique id is the currency id.
namespace CurrencyExtensions {

void AddCurrency(MetaContext& meta, const std::string& currencyId, double amount,
                 const std::optional<CurrencyEventData>& data = std::nullopt);

}  // namespace CurrencyExtensions
