#pragma once

#include <cstdint>
#include <string>

class MetaContext;

// The stock of the island being played. Every operation needs the level's
// warehouse and replaces it afterwards, even when nothing changed, so the
// cards and goals that listen are told after every call.
namespace WarehouseExtensions {

// Adds `amount` as given, no sign check.
void AddToWarehouse(MetaContext& meta, const std::string& id, int32_t amount);

// Spends only when at least `amount` is stored: no partial spend, no error.
void SpendFromWarehouse(MetaContext& meta, const std::string& id, int32_t amount);

// True when `id` is stored at least `amount` times; an id never stored is
// false even for 0.
bool HasPlantsInWarehouse(const MetaContext& meta, const std::string& id, int32_t amount);

}  // namespace WarehouseExtensions
