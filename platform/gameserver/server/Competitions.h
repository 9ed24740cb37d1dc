#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace gameserver {

class RpcTable;

// The leaderboards' and tournaments' procedures, over the definitions in the
// config's "leaderboards" and "tournaments" arrays. Each definition names its
// id, type, sort order, operator, schedules (kept as text) and current
// period ("current_start_time" and "current_end_time", ISO 8601 UTC). Scores
// are written only for the session's user (or the user's own clan) while
// the period is open; random records and resets answer tests only. `now`
// gives the server's Unix seconds. False, with `error`, on a definition that
// does not read.
bool AddCompetitionRpcs(RpcTable& rpcs, const nlohmann::json& config, std::function<int64_t()> now, std::string& error);

}  // namespace gameserver
