#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/utils/OrderedMap.h"

class GameEntity;
class MetaContext;
struct OrderComponent;

// The rules every order view and system shares: what an order really asks
// after the hero's reductions, and what it pays.
namespace OrderExtensions {

using Requirements = OrderedMap<std::string, int32_t>;

// The key that stands for any plant materials, counted together.
inline constexpr const char* kAllMaterials = "all_materials";

// Each stored amount shrunk by the hero's ORDER_REQ_REDUCE for that
// material's tags, never below 1. The stored requirements stay as they are.
Requirements GetOrderRequirements(const OrderComponent& order);
// One stored amount of `id` as GetOrderRequirements shrinks it; a caller
// that needs one row or a yes/no reads them without building the map.
int32_t GetOrderRequirement(const std::string& id, int32_t amount);

// 0 and no bonus for an entity without an order.
double GetOrderGoldReward(const GameEntity& order, std::optional<double>& bonus);
// Gold in the world's currency; `bonus` is set only while a multiplier above
// 1 raises it. Rich traders and the last blocker pay `goldFactor` times.
double GetOrderGoldReward(const Requirements& requirements, bool isRichTrader, bool isLastBlockerOrder,
                          std::optional<double>& bonus);
// One point per order, whatever it asks.
double GetOrderXpReward(const Requirements& requirements, bool isLastBlockerOrder);

// The units of plant materials in the warehouse; products never count.
int64_t GetStoredPlantAmount(const MetaContext& meta);

}  // namespace OrderExtensions
