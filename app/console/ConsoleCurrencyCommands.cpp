/*
 * Registers the commands that add and remove a currency, both taking a currency id and an amount.
 * Suggestions belong to one command's parameter, so the same suggestion function is attached once
 * for each command.
 */
#include "app/console/ConsoleCommandTable.h"
#include "core/currencies/CurrencyExtensions.h"
#include "devtools/console/VelkConsoleBuilder.h"

void ConsoleCommandTable::RegisterCurrencies(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("add_currency", &CurrencyExtensions::ConsoleAddCurrency, {"currencyId", "amount"});
  builder.VelkConsoleCommand("remove_currency", &CurrencyExtensions::ConsoleRemoveCurrency, {"currencyId", "amount"});
  builder.VelkConsoleParameterAutoComplete("add_currency", "currencyId", &CurrencyExtensions::CurrencyIdAutoComplete);
  builder.VelkConsoleParameterAutoComplete("remove_currency", "currencyId",
                                           &CurrencyExtensions::CurrencyIdAutoComplete);
}
