#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"
#include "services/backend_base/Country.h"

// What the leaderboard operations hand back, read from a reply's "data" and
// never written back, by the JSON layer's reading rules.
namespace backend::leaderboard {

enum class LeaderboardType : int32_t { Player = 0, Clan = 1 };
enum class LeaderboardSortOrder : int32_t { Ascending = 0, Descending = 1 };
enum class LeaderboardOperator : int32_t { Set = 0, Best = 1, Increment = 2 };

// Whatever object the server keeps there is read and dropped.
struct LeaderboardMetadata {
  static constexpr auto kFields = std::make_tuple();
};

struct Leaderboard {
  std::string Id;
  LeaderboardType Type = LeaderboardType::Player;
  backend_base::Country Country;
  bool Authoritative = false;
  LeaderboardSortOrder SortOrder = LeaderboardSortOrder::Ascending;
  LeaderboardOperator Operator = LeaderboardOperator::Set;
  // The server's schedule texts, unchanged.
  std::string StartSchedule;
  std::string ResetSchedule;
  bool IsCheater = false;
  bool IsActive = false;
  LeaderboardMetadata Metadata;
  DateTime CurrentStartTime;
  DateTime CurrentEndTime;
  DateTime NextStartTime;
  bool IsOn = false;

  // At or after the current period's start; `now` absent: the engine's UTC now.
  bool IsStarted(std::optional<DateTime> now = std::nullopt) const;
  // At or after the current period's end; both can hold at once.
  bool IsExpired(std::optional<DateTime> now = std::nullopt) const;

  static constexpr auto kFields = std::make_tuple(
      Field(&Leaderboard::Id, "id"), Field(&Leaderboard::Type, "type"), Field(&Leaderboard::Country, "country"),
      Field(&Leaderboard::Authoritative, "authoritative"), Field(&Leaderboard::SortOrder, "sort_order"),
      Field(&Leaderboard::Operator, "operator"), Field(&Leaderboard::StartSchedule, "start_schedule"),
      Field(&Leaderboard::ResetSchedule, "reset_schedule"), Field(&Leaderboard::IsCheater, "is_cheater"),
      Field(&Leaderboard::IsActive, "is_active"), Field(&Leaderboard::Metadata, "metadata"),
      Field(&Leaderboard::CurrentStartTime, "current_start_time"),
      Field(&Leaderboard::CurrentEndTime, "current_end_time"), Field(&Leaderboard::NextStartTime, "next_start_time"),
      Field(&Leaderboard::IsOn, "is_on"));
};

struct LeaderboardList {
  std::vector<Leaderboard> Leaderboards;
  static constexpr auto kFields = std::make_tuple(Field(&LeaderboardList::Leaderboards, "leaderboards"));
};

// One owner's score in a leaderboard.
struct LeaderboardRecord {
  std::string LeaderboardId;
  std::string OwnerId;
  std::string Username;
  int64_t Score = 0;
  std::optional<int64_t> SubScore;
  int32_t NumScore = 0;
  std::string Metadata;  // a JSON text, kept unparsed
  std::string CountryCode;
  DateTime CreateTime;
  DateTime UpdateTime;
  std::optional<DateTime> ExpiryTime;
  int32_t Rank = 0;
  int32_t MaxNumScore = 0;

  static constexpr auto kFields = std::make_tuple(
      Field(&LeaderboardRecord::LeaderboardId, "leaderboard_id"), Field(&LeaderboardRecord::OwnerId, "owner_id"),
      Field(&LeaderboardRecord::Username, "username"), Field(&LeaderboardRecord::Score, "score"),
      Field(&LeaderboardRecord::SubScore, "sub_score"), Field(&LeaderboardRecord::NumScore, "num_score"),
      Field(&LeaderboardRecord::Metadata, "metadata"), Field(&LeaderboardRecord::CountryCode, "country_code"),
      Field(&LeaderboardRecord::CreateTime, "create_time"), Field(&LeaderboardRecord::UpdateTime, "update_time"),
      Field(&LeaderboardRecord::ExpiryTime, "expiry_time"), Field(&LeaderboardRecord::Rank, "rank"),
      Field(&LeaderboardRecord::MaxNumScore, "max_num_score"));
};

struct LeaderboardRecordsList {
  std::vector<LeaderboardRecord> LeaderboardRecords;
  std::optional<std::string> Cursor;  // none: no further page
  static constexpr auto kFields =
      std::make_tuple(Field(&LeaderboardRecordsList::LeaderboardRecords, "leaderboard_records"),
                      Field(&LeaderboardRecordsList::Cursor, "cursor"));
};

// A leaderboard with a page of its records.
struct LeaderboardInfo {
  backend::leaderboard::Leaderboard Leaderboard;
  backend::leaderboard::LeaderboardRecordsList LeaderboardRecordsList;

  LeaderboardInfo() = default;
  // The leaderboard alone, without records.
  explicit LeaderboardInfo(backend::leaderboard::Leaderboard leaderboard) : Leaderboard(std::move(leaderboard)) {}

  static constexpr auto kFields =
      std::make_tuple(Field(&LeaderboardInfo::Leaderboard, "leaderboard"),
                      Field(&LeaderboardInfo::LeaderboardRecordsList, "leaderboard_records_list"));
};

}  // namespace backend::leaderboard
