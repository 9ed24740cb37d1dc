#include "backend/modules/leaderboard/LeaderboardModule.h"

#include <utility>

namespace backend::leaderboard {

async::Task<void> LeaderboardModule::ListLeaderboardsForUser(OnSuccess<LeaderboardList> handleOnSuccess,
                                                             OnFailure handleOnFailure, bool isSilent) {
  return Call<LeaderboardList>(RpcId::ListLeaderboardsForUser(), std::move(handleOnSuccess), std::move(handleOnFailure),
                               isSilent);
}

async::Task<void> LeaderboardModule::ListLeaderboardInfosForUser(
    OnSuccess<std::vector<LeaderboardInfo>> handleOnSuccess, OnFailure handleOnFailure, bool isSilent) {
  return Call<std::vector<LeaderboardInfo>>(RpcId::ListLeaderboardInfosForUser(), std::move(handleOnSuccess),
                                            std::move(handleOnFailure), isSilent);
}

async::Task<void> LeaderboardModule::ListLeaderboardRecords(std::string leaderboardId,
                                                            OnSuccess<LeaderboardRecordsList> handleOnSuccess,
                                                            OnFailure handleOnFailure, int32_t limit,
                                                            std::optional<std::string> cursor) {
  return Call<LeaderboardRecordsList>(RpcId::ListLeaderboardRecords(),
                                      ListLeaderboardRecordsReq{std::move(leaderboardId), limit, std::move(cursor)},
                                      std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> LeaderboardModule::ListLeaderboardRecordsByUserIds(std::string leaderboardId,
                                                                     std::vector<std::string> userIds,
                                                                     OnSuccess<LeaderboardRecordsList> handleOnSuccess,
                                                                     OnFailure handleOnFailure, int32_t limit,
                                                                     std::optional<std::string> cursor) {
  return Call<LeaderboardRecordsList>(
      RpcId::ListLeaderboardRecordsByUserIds(),
      ListLeaderboardRecordsByUserIdsReq{std::move(leaderboardId), std::move(userIds), limit, std::move(cursor)},
      std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> LeaderboardModule::ListLeaderboardRecordsByFriends(std::string leaderboardId,
                                                                     OnSuccess<LeaderboardRecordsList> handleOnSuccess,
                                                                     OnFailure handleOnFailure, int32_t limit,
                                                                     std::optional<std::string> cursor) {
  return Call<LeaderboardRecordsList>(
      RpcId::ListLeaderboardRecordsByFriends(),
      ListLeaderboardRecordsByFriendsReq{std::move(leaderboardId), limit, std::move(cursor)},
      std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> LeaderboardModule::CreateLeaderboardRecordsForUser(
    std::vector<std::string> leaderboardIds, int64_t score, int64_t subScore,
    OnSuccess<std::vector<LeaderboardRecord>> handleOnSuccess, OnFailure handleOnFailure) {
  return Call<std::vector<LeaderboardRecord>>(
      RpcId::CreateLeaderboardRecordsForUser(),
      CreateLeaderboardRecordsForUserReq{std::move(leaderboardIds), score, subScore}, std::move(handleOnSuccess),
      std::move(handleOnFailure));
}

async::Task<void> LeaderboardModule::CreateLeaderboardRecordsForUsersClan(
    std::vector<std::string> leaderboardIds, int64_t score, int64_t subScore,
    OnSuccess<std::vector<LeaderboardRecord>> handleOnSuccess, OnFailure handleOnFailure) {
  return Call<std::vector<LeaderboardRecord>>(
      RpcId::CreateLeaderboardRecordsForUsersClan(),
      CreateLeaderboardRecordsForUsersClanReq{std::move(leaderboardIds), score, subScore}, std::move(handleOnSuccess),
      std::move(handleOnFailure));
}

async::Task<void> LeaderboardModule::CreateRandomLeaderboardRecords(
    int32_t count, OnSuccess<std::vector<LeaderboardRecord>> handleOnSuccess, OnFailure handleOnFailure) {
  return Call<std::vector<LeaderboardRecord>>(RpcId::CreateRandomLeaderboardRecords(),
                                              CreateRandomLeaderboardRecordsReq{int64_t{count}},
                                              std::move(handleOnSuccess), std::move(handleOnFailure));
}

async::Task<void> LeaderboardModule::ResetLeaderboard(std::string leaderboardIdPrefix, OnDone handleOnSuccess,
                                                      OnFailure handleOnFailure) {
  return CallDroppingData(RpcId::ResetLeaderboard(), ResetLeaderboardReq{std::move(leaderboardIdPrefix)},
                          std::move(handleOnSuccess), std::move(handleOnFailure));
}

}  // namespace backend::leaderboard
