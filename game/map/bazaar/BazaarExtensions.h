#pragma once

#include <cstdint>
#include <string>

#include "core/rewards/RewardHelper.h"
#include "framework/utils/DateTime.h"

class MetaContext;

// The bazaar's shared rules: the price of a slot, the daily refresh date
// and the purchase request the offer cells make.
namespace BazaarExtensions {

inline constexpr const char* kCurrency = "diamond";

// The configured price of the slot; -1 for a slot the configuration lacks.
double GetPrice(int32_t index);
// Shows what was granted with its flights, opened at once.
void ShowRewards(const RewardHelper::RewardData& rewards, const std::string& chestVisual);
// Asks to buy offer `index`: the diamond shop when it is unaffordable, else
// the purchase, confirmed first unless the player turned that off.
void RequestPurchase(MetaContext& meta, int32_t index);

}  // namespace BazaarExtensions
