#pragma once

#include <string>

class ConfigEntity;
class IStoreService;
class StoreHandlerService;

// What the store's price buttons share.
namespace StorePrices {

// Null while no locator holds the service.
IStoreService* FindStore();
StoreHandlerService* FindStoreHandler();
// Buys the shop product through the game's store handler; says so in the log
// when the game has none.
void Purchase(const std::string& productId);
// The shop product sold under the store id; null when none is.
ConfigEntity* ProductOfStoreId(const std::string& storeId);
// Logged, and sent to the crash reports as a non-fatal error.
void Report(const std::string& message);
// The price text with its number multiplied by `factor`, rounded to cents;
// empty when that changes nothing (a factor of 1, or a text whose number is
// written otherwise than the decimal's own form).
std::string CrossedOut(const std::string& priceText, double price, float factor);

}  // namespace StorePrices
