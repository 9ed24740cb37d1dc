#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

class MetaContext;
struct BoardConfigComponent;
struct BoardLevelData;

// Keeping positions on the boards of the shared game context, and the
// butterflies that fly over them.
namespace BoardExtensions {

// The nearest allowed position to `newPosition`, z 0. With `limitBuildings`
// it is first pushed off the "Building" colliders; then it is clamped to the
// land of the board it lies on (or the nearest board), or with `canUseSea` to
// that board's sea band, `isInSea` telling whether it ended in the sea. With
// `canBlockInSea`, on islands that have sea obstacles, it is pushed off the
// "BlockingBuilding" colliders too.
engine::Vec3 ClampBoardPosition(engine::Vec2 newPosition, bool& isInSea, bool limitBuildings, bool canUseSea,
                                bool canBlockInSea);

// A butterfly at `startPos` that flies to a nearby point of the main board's
// land, or anywhere on it when `isWakeUp`.
void GenerateButterfly(engine::Vec3 startPos, bool isWakeUp);

// The sea band of a level's boards: 4, or 6 once the player owns the
// premium sea.
float GetSeaDistance(const MetaContext& meta);

// The board row of a level, rows counted from 1: row 1 below 1, the last row
// past the table; a default row for an empty table.
BoardLevelData GetBoardLevelData(const BoardConfigComponent& config, int32_t level);

// Developer-console command "set_order_count": the completed-order count.
void SetOrderCount(int32_t amount);

}  // namespace BoardExtensions
