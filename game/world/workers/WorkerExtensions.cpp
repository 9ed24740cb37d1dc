/*
 * Answers two questions about workers from stats and configuration: whether the board has room for
 * more material, and how long a planting cycle lasts. The entity overload only gathers the
 * configuration id and level, then defers to the one that reads the duration table.
 */
#include "game/world/workers/WorkerExtensions.h"

#include <algorithm>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/world/npcs/NpcExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"

namespace WorkerExtensions {

bool CanSpawn() {
  Contexts& contexts = Contexts::sharedInstance();
  const MetaEntity* stats = contexts.meta().heroStatsEntity();
  const double limit =
      stats != nullptr ? UnitStatExtensions::GetStatFinalValue(stats->unitStats(), HeroStatTypes::BOARD_LIMIT) : 0;
  // Strictly below the limit: a board at 20 of 20 refuses. Without hero stats the limit is 0, so
  // nothing can spawn.
  return BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(contexts.game()) < CheckedCast<int32_t>(limit);
}

float GetWorkerPlantDuration(const GameEntity& worker) {
  const MetaEntity* item = NpcExtensions::GetNpcItem(worker);
  // A worker without an item counts as level 1.
  const int32_t level = item != nullptr && item->hasItem() ? item->item().level : 1;
  return GetWorkerPlantDuration(worker.hasConfigId() ? worker.configId().id : std::string(), level);
}

float GetWorkerPlantDuration(const std::string& workerId, int32_t level) {
  ConfigEntity* config = nullptr;
  // An unknown id or a configuration without worker data gives 0, which callers must handle before
  // dividing.
  if (!ConfigManager::TryGetConfig(workerId, config) || !config->hasWorkerConfig()) return 0;
  const std::vector<float>& durations = config->workerConfig().plantDuration;
  if (durations.empty()) return 0;
  // Levels start at 1 and indices at 0, with both ends clamped: for three durations, level 2 reads
  // index 1, level 9 index 2 and level 0 index 0. The empty check above keeps the upper bound from
  // being negative.
  const auto index =
      std::clamp<int64_t>(static_cast<int64_t>(level) - 1, 0, static_cast<int64_t>(durations.size()) - 1);
  return durations[static_cast<size_t>(index)];
}

}  // namespace WorkerExtensions
