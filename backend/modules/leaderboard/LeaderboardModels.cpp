#include "backend/modules/leaderboard/LeaderboardModels.h"

#include "backend/core/EngineClock.h"

namespace backend::leaderboard {

bool Leaderboard::IsStarted(std::optional<DateTime> now) const {
  return now.value_or(EngineUtcNow()) >= CurrentStartTime;
}

bool Leaderboard::IsExpired(std::optional<DateTime> now) const {
  return now.value_or(EngineUtcNow()) >= CurrentEndTime;
}

}  // namespace backend::leaderboard
