/*
 * Parses the cost entries of a currency shop product into costMap, which holds a list of price
 * options for each whole-number key. "1: 5+diamond, 2.5+key" becomes key 1 with the options 5
 * diamond and 2.5 key. Malformed text ends the load with a std::invalid_argument that quotes the
 * entry.
 */
#include <charconv>
#include <stdexcept>
#include <string>

#include "ecs/support/ConfigText.h"
#include "framework/utils/WholeNumber.h"
#include "generated/game/shop/shop/shop.ecs.h"

namespace {

double ParseAmount(std::string_view text, const std::string& entry) {
  // Full stop as the decimal mark whatever the locale.
  double amount = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // from_chars stops at the first character it cannot use, so the end is compared too: "5x" reads
  // as 5 but is refused.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument("Invalid cost amount in \"" + entry + "\"");
  return amount;
}

}  // namespace

// Each entry reads "key: amount+currency, amount+currency".
void LoadCurrencyShopProductConfig(CurrencyShopProductConfig& component) {
  using config_text::Trim;
  // Emptied first, or loading the same component again would trip the repeated-key check below.
  component.costMap.clear();
  for (const std::string& entry : component.cost) {
    const auto colon = entry.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("Cost entry without a key: \"" + entry + "\"");
    const auto keyText = Trim(std::string_view(entry).substr(0, colon));
    const std::optional<int32_t> key = ParseWholeNumber<int32_t>(keyText);
    if (!key) throw std::invalid_argument("Invalid cost key in \"" + entry + "\"");
    std::vector<CurrencyShopProductConfig_CostData> costs;
    for (const std::string& item : config_text::SplitComma(std::string_view(entry).substr(colon + 1))) {
      const auto plus = item.find('+');
      if (plus == std::string::npos) throw std::invalid_argument("Cost without a currency in \"" + entry + "\"");
      CurrencyShopProductConfig_CostData cost;
      cost.currencyAmount = ParseAmount(Trim(std::string_view(item).substr(0, plus)), entry);
      cost.currencyId = std::string(Trim(std::string_view(item).substr(plus + 1)));
      // Options keep the order of the text, since the shop's view models pick them by index.
      costs.push_back(std::move(cost));
    }
    // A second price table for the same size would silently replace the first.
    if (component.costMap.contains(*key))
      throw std::invalid_argument("Repeated cost key " + std::to_string(*key) + " in \"" + entry + "\"");
    component.costMap[*key] = std::move(costs);
  }
}
