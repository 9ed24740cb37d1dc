#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/QueuedCallbacks.h"
#include "backend/modules/leaderboard/LeaderboardModels.h"
#include "backend/modules/leaderboard/LeaderboardRequests.h"

namespace backend::leaderboard {

// The game server's leaderboards for the session's user. Every operation is
// one call whose callback runs on the main thread at the dispatcher's next
// update; any failure reaches the failure callback, which gets nothing, and
// the operation's task completes normally either way. No state of its own.
class LeaderboardModule final : public CallbackModule {
 public:
  static constexpr const char* ModuleId = "leaderboard";
  std::string GetModuleId() override { return ModuleId; }

  async::Task<void> ListLeaderboardsForUser(OnSuccess<LeaderboardList> handleOnSuccess = {},
                                            OnFailure handleOnFailure = {}, bool isSilent = true);
  async::Task<void> ListLeaderboardInfosForUser(OnSuccess<std::vector<LeaderboardInfo>> handleOnSuccess = {},
                                                OnFailure handleOnFailure = {}, bool isSilent = true);
  async::Task<void> ListLeaderboardRecords(std::string leaderboardId,
                                           OnSuccess<LeaderboardRecordsList> handleOnSuccess = {},
                                           OnFailure handleOnFailure = {}, int32_t limit = 100,
                                           std::optional<std::string> cursor = std::nullopt);
  async::Task<void> ListLeaderboardRecordsByUserIds(std::string leaderboardId, std::vector<std::string> userIds,
                                                    OnSuccess<LeaderboardRecordsList> handleOnSuccess = {},
                                                    OnFailure handleOnFailure = {}, int32_t limit = 100,
                                                    std::optional<std::string> cursor = std::nullopt);
  async::Task<void> ListLeaderboardRecordsByFriends(std::string leaderboardId,
                                                    OnSuccess<LeaderboardRecordsList> handleOnSuccess = {},
                                                    OnFailure handleOnFailure = {}, int32_t limit = 100,
                                                    std::optional<std::string> cursor = std::nullopt);
  async::Task<void> CreateLeaderboardRecordsForUser(std::vector<std::string> leaderboardIds, int64_t score,
                                                    int64_t subScore,
                                                    OnSuccess<std::vector<LeaderboardRecord>> handleOnSuccess = {},
                                                    OnFailure handleOnFailure = {});
  // Into the records of the caller's own clan.
  async::Task<void> CreateLeaderboardRecordsForUsersClan(std::vector<std::string> leaderboardIds, int64_t score,
                                                         int64_t subScore,
                                                         OnSuccess<std::vector<LeaderboardRecord>> handleOnSuccess = {},
                                                         OnFailure handleOnFailure = {});
  // Served only to tests.
  async::Task<void> CreateRandomLeaderboardRecords(int32_t count,
                                                   OnSuccess<std::vector<LeaderboardRecord>> handleOnSuccess = {},
                                                   OnFailure handleOnFailure = {});
  // Served only to tests; whatever the reply's data holds is dropped.
  async::Task<void> ResetLeaderboard(std::string leaderboardIdPrefix, OnDone handleOnSuccess = {},
                                     OnFailure handleOnFailure = {});
};

}  // namespace backend::leaderboard
