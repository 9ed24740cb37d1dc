/*
 * Brings the level session component into a usable state: a saved session is restored first, then
 * kept or replaced by comparing its session index with the running one, and last its duration is
 * cleared. The overload without an index looks up the running one and passes it on.
 */
#include "game/world/level/metrics/LevelSessionExtensions.h"

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/world/level/level.ecs.h"
#include "save/GameSaveData.h"
#include "services/ads/analytics/IAnalyticsService.h"

namespace LevelSessionExtensions {

int32_t CurrentSessionIndex() {
  return AppServices::GetLocator() == nullptr ? 0 : AppServices::Analytics()->GetSessionIndex();
}

void InitializeLevelSession(Contexts& contexts, const BoardSaveData* record) {
  InitializeLevelSession(contexts, record, CurrentSessionIndex());
}

void InitializeLevelSession(Contexts& contexts, const BoardSaveData* record, int32_t sessionIndex) {
  GameContext& game = contexts.game();
  if (record != nullptr) LevelRecord::Restore(contexts, "sessionMetrics", record->sessionMetrics);
  // Also taken when a given record restored nothing, so the code after the branches can count on a
  // session being there.
  if (!game.hasLevelSession()) {
    // Stamped with the running session (not 0), so re-entering the world in
    // this session keeps its counters.
    Metrics fresh;
    fresh.sessionIndex = sessionIndex;
    game.SetLevelSession(fresh);
  } else if (game.levelSession().metrics.sessionIndex < sessionIndex) {
    // A stored index of 3 under a running index of 4 starts the counters over; 4 under 4 keeps
    // them.
    Metrics fresh;
    fresh.sessionIndex = sessionIndex;
    game.ReplaceLevelSession(fresh);
  }
  game.levelSession().metrics.duration = 0;
}

}  // namespace LevelSessionExtensions
