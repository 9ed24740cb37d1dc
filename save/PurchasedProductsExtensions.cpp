/*
 * Keeps counts and dates of shop purchases and expiries in one component of the meta context.
 * Writers go through a helper that creates the component empty when it is missing, while readers
 * leave a missing one alone and answer 0. A purchase ends by replacing the component; an expiry is
 * only appended.
 */
#include "save/PurchasedProductsExtensions.h"

#include <utility>

#include "generated/MetaContext.h"
#include "generated/game/shop/shop/shop.ecs.h"

namespace PurchasedProductsExtensions {

namespace {

PurchasedProductsComponent& Record(MetaContext& meta) {
  if (!meta.hasPurchasedProducts()) meta.SetPurchasedProducts({}, {});
  return meta.purchasedProducts();
}

}  // namespace

void AddPurchasedProduct(MetaContext& meta, const std::string& productId, DateTime dateTime) {
  PurchasedProductsComponent& record = Record(meta);
  PurchasedProductsComponent_ProductData& product = record.products[productId];
  ++product.totalCount;
  // The oldest date goes first, so the list stays at ten while totalCount goes on: after 12
  // purchases the count is 12 and the dates are those of purchases 3 to 12.
  if (product.lastPurchases.size() >= kKeptPurchaseDates) product.lastPurchases.erase(product.lastPurchases.begin());
  product.lastPurchases.push_back(dateTime);
  // Replaced with its own maps so that listeners and triggers see the purchase.
  auto products = std::move(record.products);
  auto expired = std::move(record.expiredProducts);
  meta.ReplacePurchasedProducts(std::move(products), std::move(expired));
}

int32_t GetPurchasedProductCount(const MetaContext& meta, const std::string& productId) {
  if (!meta.hasPurchasedProducts()) return 0;
  const auto& products = meta.purchasedProducts().products;
  const auto found = products.find(productId);
  return found == products.end() ? 0 : found->second.totalCount;
}

int32_t GetExpiredCount(const MetaContext& meta, const std::string& productId) {
  if (!meta.hasPurchasedProducts()) return 0;
  const auto& expired = meta.purchasedProducts().expiredProducts;
  const auto found = expired.find(productId);
  // There is no separate counter: the number of kept dates is the count, so trimming this list
  // would lower it.
  return found == expired.end() ? 0 : static_cast<int32_t>(found->second.size());
}

void AddExpiredProduct(MetaContext& meta, const std::string& productId, DateTime dateTime) {
  Record(meta).expiredProducts[productId].push_back(dateTime);
}

}  // namespace PurchasedProductsExtensions
