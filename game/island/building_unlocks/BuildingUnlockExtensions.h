#pragma once

struct BuildingUnlockConfigComponent;

namespace BuildingUnlockExtensions {

// The building-unlock data of the loaded world; null without a world, when
// the world names none or when the named entry has no such data.
const BuildingUnlockConfigComponent* GetCurrentBuildingConfig();

}  // namespace BuildingUnlockExtensions
