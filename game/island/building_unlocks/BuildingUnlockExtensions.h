#pragma once

#include <cstdint>
#include <map>
#include <string>

class MetaContext;
struct BuildingUnlockConfigComponent;
struct BuildingUnlockConfigComponent_Data;

namespace BuildingUnlockExtensions {

// The building-unlock data of the loaded world; null without a world, when
// the world names none or when the named entry has no such data.
const BuildingUnlockConfigComponent* GetCurrentBuildingConfig();

// The row of island level `index` (from 1), or of the current level for a
// negative index; a level past the table reads the last row. Null when the
// world has no table or the table no rows, or without a current level.
const BuildingUnlockConfigComponent_Data* GetCurrentBuildingData(const MetaContext& meta, int32_t index);

// The camp buildings the reached levels have upgraded, with their levels:
// each row below the current level counts once under its building id.
std::map<std::string, int32_t> GetCurrentBuildings(const MetaContext& meta);

}  // namespace BuildingUnlockExtensions
