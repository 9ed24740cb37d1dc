/*
 * Compares tournament periods with a given or current time and formats groups as text.
 */
#include "backend/modules/tournament/TournamentModels.h"

#include "backend/core/EngineClock.h"

namespace backend::tournament {

bool Tournament::IsStarted(std::optional<DateTime> now) const {
  // The engine's clock is read even when `now` is given.
  return now.value_or(EngineUtcNow()) >= CurrentStartTime;
}

bool Tournament::IsExpired(std::optional<DateTime> now) const { return now.value_or(EngineUtcNow()) >= CurrentEndTime; }

std::string TournamentGroup::ToString() const {
  std::string ids;
  for (size_t i = 0; i < UserIds.size(); ++i) {
    // The ids "a" and "b" give "a,b"; no ids leave the end blank.
    if (i > 0) ids += ",";
    ids += UserIds[i];
  }
  return "Id: " + Id + ", TournamentId: " + TournamentId + ", TournamentEndTime: " + TournamentEndTime +
         ", CreateTime: " + CreateTime + ", UserIds: " + ids;
}

}  // namespace backend::tournament
