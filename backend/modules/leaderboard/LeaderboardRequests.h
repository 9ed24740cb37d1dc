#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"

// The leaderboard operations' requests, written with every member in this
// order, an absent value as null.
namespace backend::leaderboard {

struct ListLeaderboardRecordsReq {
  std::string LeaderboardId;
  int32_t Limit = 0;
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(Field(&ListLeaderboardRecordsReq::LeaderboardId, "leaderboard_id"),
                                                  Field(&ListLeaderboardRecordsReq::Limit, "limit"),
                                                  Field(&ListLeaderboardRecordsReq::Cursor, "cursor"));
};

struct ListLeaderboardRecordsByUserIdsReq {
  std::string LeaderboardId;
  std::vector<std::string> UserIds;
  int32_t Limit = 0;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListLeaderboardRecordsByUserIdsReq::LeaderboardId, "leaderboard_id"),
                      Field(&ListLeaderboardRecordsByUserIdsReq::UserIds, "user_ids"),
                      Field(&ListLeaderboardRecordsByUserIdsReq::Limit, "limit"),
                      Field(&ListLeaderboardRecordsByUserIdsReq::Cursor, "cursor"));
};

struct ListLeaderboardRecordsByFriendsReq {
  std::string LeaderboardId;
  int32_t Limit = 0;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListLeaderboardRecordsByFriendsReq::LeaderboardId, "leaderboard_id"),
                      Field(&ListLeaderboardRecordsByFriendsReq::Limit, "limit"),
                      Field(&ListLeaderboardRecordsByFriendsReq::Cursor, "cursor"));
};

struct CreateLeaderboardRecordsForUserReq {
  std::vector<std::string> LeaderboardIds;
  int64_t Score = 0;
  int64_t SubScore = 0;
  static constexpr auto kFields =
      std::make_tuple(Field(&CreateLeaderboardRecordsForUserReq::LeaderboardIds, "leaderboard_ids"),
                      Field(&CreateLeaderboardRecordsForUserReq::Score, "score"),
                      Field(&CreateLeaderboardRecordsForUserReq::SubScore, "sub_score"));
};

// The same shape as the user's; only the procedure differs.
struct CreateLeaderboardRecordsForUsersClanReq {
  std::vector<std::string> LeaderboardIds;
  int64_t Score = 0;
  int64_t SubScore = 0;
  static constexpr auto kFields =
      std::make_tuple(Field(&CreateLeaderboardRecordsForUsersClanReq::LeaderboardIds, "leaderboard_ids"),
                      Field(&CreateLeaderboardRecordsForUsersClanReq::Score, "score"),
                      Field(&CreateLeaderboardRecordsForUsersClanReq::SubScore, "sub_score"));
};

// The number of records to make travels as "count".
struct CreateRandomLeaderboardRecordsReq {
  int64_t Score = 0;
  static constexpr auto kFields = std::make_tuple(Field(&CreateRandomLeaderboardRecordsReq::Score, "count"));
};

struct ResetLeaderboardReq {
  std::string LeaderboardIdPrefix;
  static constexpr auto kFields =
      std::make_tuple(Field(&ResetLeaderboardReq::LeaderboardIdPrefix, "leaderboard_id_prefix"));
};

}  // namespace backend::leaderboard
