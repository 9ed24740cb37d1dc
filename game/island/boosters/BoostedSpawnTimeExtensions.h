#pragma once

class MetaContext;
struct WorldConfigComponent;

namespace BoostedSpawnTimeExtensions {

// The bought tier's entry of the world's table, clamped to the table; the
// world's plain spawn time without a tier or a table.
float GetBaseSpawnTime(const MetaContext& meta, const WorldConfigComponent& world);

}  // namespace BoostedSpawnTimeExtensions
