/*
 * Finds the store services and answers what price buttons ask of them: which product a store id
 * sells, how to buy it, how to report an error, and what crossed-out price to draw. Each lookup
 * first checks that its service container exists, so these calls work, with a null or a log line,
 * before the services are up.
 */
#include "game/shop/store/StorePrices.h"

#include <stdexcept>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/Dbg.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"
#include "services/store/IStoreService.h"

namespace {

// Turns the std::out_of_range of a failed lookup into null; other exceptions still pass through.
template <class T, class Services>
T* Find() {
  try {
    return Services::template GetService<T>();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// An empty `from` would match at every position and never end. The search resumes behind the
// inserted text, so replacing "1" with "10" does not match its own result.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

namespace StorePrices {

ConfigEntity* ProductOfStoreId(const std::string& storeId) {
  std::vector<ConfigEntity*> products;
  for (ConfigEntity* product :
       Contexts::sharedInstance().config().GetGroup(ConfigMatcher::IAPConfig()).GetEntities(products))
    if (product->iAPConfig().bundleId == storeId && product->hasShopProductConfig()) return product;
  return nullptr;
}

IStoreService* FindStore() { return AppServices::GetLocator() ? Find<IStoreService, AppServices>() : nullptr; }

StoreHandlerService* FindStoreHandler() {
  return GameServices::IsInitialized() ? Find<StoreHandlerService, GameServices>() : nullptr;
}

void Purchase(const std::string& productId) {
  if (StoreHandlerService* handler = FindStoreHandler())
    handler->Purchase(productId);
  else
    Dbg::LogWarning("The offer " + productId + " has no store to sell it.");
}

// The log comes first, so the message is kept even when no reporting service is found.
void Report(const std::string& message) {
  Dbg::LogError(message);
  if (AppServices::GetLocator() != nullptr)
    if (IErrorReportingService* reporting = Find<IErrorReportingService, AppServices>())
      reporting->Exception(std::runtime_error(message), nullptr);
}

// With "$4.99", price 4.99 and factor 2 the text becomes "$9.98"; "4,99" does not contain "4.99",
// so it stays unchanged and the result is empty.
std::string CrossedOut(const std::string& priceText, double price, float factor) {
  const double before = static_cast<double>(static_cast<float>(price) * factor);
  std::string text = priceText;
  // A plain rounded number: the shop's short big-number form would cut
  // 9.979... down to 9.97 and print thousands as "k".
  Replace(text, CompositeFormat::FormatDouble(price, "0.##"), CompositeFormat::FormatDouble(before, "0.##"));
  return text == priceText ? std::string() : text;
}

}  // namespace StorePrices
