#pragma once

#include <cstdint>
#include <string>

#include "framework/utils/DateTime.h"

class MetaContext;

// The player's record of shop purchases: how many units of each product were
// ever bought, and when the last ten were.
namespace PurchasedProductsExtensions {

inline constexpr size_t kKeptPurchaseDates = 10;

// Records one unit bought at `dateTime` and announces the record. A missing
// record is made first.
void AddPurchasedProduct(MetaContext& meta, const std::string& productId, DateTime dateTime);
// 0 without a record.
int32_t GetPurchasedProductCount(const MetaContext& meta, const std::string& productId);
// How often the product expired; 0 without a record.
int32_t GetExpiredCount(const MetaContext& meta, const std::string& productId);
// Appends an expiry at `dateTime`, in place: nobody is told.
void AddExpiredProduct(MetaContext& meta, const std::string& productId, DateTime dateTime);

}  // namespace PurchasedProductsExtensions
