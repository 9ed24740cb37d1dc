#pragma once

#include <string>
#include <utility>

class MetaContext;
class MetaEntity;

// The daily shop's wares: copies of the player's basic items, rolled anew
// each time the container product's schedule refreshes.
namespace DailyShopExtensions {

inline constexpr const char* kContainerId = "dv_shop_daily";
inline constexpr const char* kRewardedId = "dv_shop_daily_rewarded";
inline constexpr const char* kItemTag = "basic_item";
inline constexpr int kMaxWares = 5;

// The ware's price by its rarity: (currency id, amount); 1 "diamond", after
// an error line, for a rarity without a price.
std::pair<std::string, double> GetProductCost(const MetaEntity& ware);
// Whether the shop product `id` has its live entity.
bool IsContainerLive(MetaContext& meta, const std::string& id);
// Up to five wares, each a different basic item the player owns, with a
// rarity drawn by the configured weights; none when no basic item is owned.
void CreateProducts(MetaContext& meta);

}  // namespace DailyShopExtensions
