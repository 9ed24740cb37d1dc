#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"
#include "services/backend_base/Country.h"

// What the tournament operations hand back, read from a reply's "data" and
// never written back. Members follow the JSON layer's reading rules: a
// missing member keeps its zero value, null is refused for a plain number,
// truth value or date-time.
namespace backend::tournament {

enum class TournamentType : int32_t { Player = 0, Clan = 1 };
enum class TournamentSortOrder : int32_t { Ascending = 0, Descending = 1 };
enum class TournamentOperator : int32_t { Set = 0, Best = 1, Increment = 2 };
enum class TournamentCategory : int32_t { Default = 0 };

// Whatever object the server keeps there is read and dropped.
struct TournamentMetadata {
  static constexpr auto kFields = std::make_tuple();
};

struct Tournament {
  std::string Id;
  std::string Title;
  std::string Description;
  TournamentType Type = TournamentType::Player;
  backend_base::Country Country;
  bool Authoritative = false;
  TournamentSortOrder SortOrder = TournamentSortOrder::Ascending;
  TournamentOperator Operator = TournamentOperator::Set;
  // The server's schedule texts, unchanged.
  std::string StartSchedule;
  std::string ResetSchedule;
  bool IsCheater = false;
  bool IsActive = false;
  TournamentMetadata Metadata;
  TournamentCategory Category = TournamentCategory::Default;
  // The server's numbers as sent; the client gives them no unit.
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  int32_t Duration = 0;
  int32_t MaxSize = 0;
  int32_t MaxNumScore = 0;
  bool JoinRequired = false;
  int32_t MaxGroupSize = 0;
  int32_t ListGroupsBatchSize = 0;
  DateTime CurrentStartTime;
  DateTime CurrentEndTime;
  DateTime NextStartTime;
  bool IsOn = false;

  // At or after the current period's start; `now` absent: the engine's UTC now.
  bool IsStarted(std::optional<DateTime> now = std::nullopt) const;
  // At or after the current period's end; both can hold at once.
  bool IsExpired(std::optional<DateTime> now = std::nullopt) const;

  static constexpr auto kFields = std::make_tuple(
      Field(&Tournament::Id, "id"), Field(&Tournament::Title, "title"), Field(&Tournament::Description, "description"),
      Field(&Tournament::Type, "type"), Field(&Tournament::Country, "country"),
      Field(&Tournament::Authoritative, "authoritative"), Field(&Tournament::SortOrder, "sort_order"),
      Field(&Tournament::Operator, "operator"), Field(&Tournament::StartSchedule, "start_schedule"),
      Field(&Tournament::ResetSchedule, "reset_schedule"), Field(&Tournament::IsCheater, "is_cheater"),
      Field(&Tournament::IsActive, "is_active"), Field(&Tournament::Metadata, "metadata"),
      Field(&Tournament::Category, "category"), Field(&Tournament::StartTime, "start_time"),
      Field(&Tournament::EndTime, "end_time"), Field(&Tournament::Duration, "duration"),
      Field(&Tournament::MaxSize, "max_size"), Field(&Tournament::MaxNumScore, "max_num_score"),
      Field(&Tournament::JoinRequired, "join_required"), Field(&Tournament::MaxGroupSize, "max_group_size"),
      Field(&Tournament::ListGroupsBatchSize, "list_groups_batch_size"),
      Field(&Tournament::CurrentStartTime, "current_start_time"),
      Field(&Tournament::CurrentEndTime, "current_end_time"), Field(&Tournament::NextStartTime, "next_start_time"),
      Field(&Tournament::IsOn, "is_on"));
};

struct TournamentList {
  std::vector<Tournament> Tournaments;
  static constexpr auto kFields = std::make_tuple(Field(&TournamentList::Tournaments, "tournaments"));
};

// The users who compete together in one period of a tournament. Its two
// times are the reply's texts, in whatever form the server wrote them.
struct TournamentGroup {
  std::string Id;
  std::string TournamentId;
  std::string TournamentEndTime;
  std::string CreateTime;
  std::vector<std::string> UserIds;

  // "Id: …, TournamentId: …, TournamentEndTime: …, CreateTime: …, UserIds: a,b,c"
  std::string ToString() const;

  static constexpr auto kFields =
      std::make_tuple(Field(&TournamentGroup::Id, "id"), Field(&TournamentGroup::TournamentId, "tournament_id"),
                      Field(&TournamentGroup::TournamentEndTime, "tournament_end_time"),
                      Field(&TournamentGroup::CreateTime, "create_time"), Field(&TournamentGroup::UserIds, "user_ids"));
};

struct TournamentGroupList {
  std::vector<TournamentGroup> TournamentGroups;
  std::optional<std::string> Cursor;  // none: no further page
  static constexpr auto kFields = std::make_tuple(Field(&TournamentGroupList::TournamentGroups, "tournament_groups"),
                                                  Field(&TournamentGroupList::Cursor, "cursor"));
};

// One owner's score in a tournament.
struct TournamentRecord {
  std::string TournamentId;
  std::string OwnerId;
  std::string Username;
  int64_t Score = 0;
  int64_t SubScore = 0;
  int32_t NumScore = 0;
  std::string Metadata;  // a JSON text, kept unparsed
  DateTime CreateTime;
  DateTime UpdateTime;
  std::optional<DateTime> ExpiryTime;
  int32_t Rank = 0;
  int32_t MaxNumScore = 0;

  static constexpr auto kFields = std::make_tuple(
      Field(&TournamentRecord::TournamentId, "tournament_id"), Field(&TournamentRecord::OwnerId, "owner_id"),
      Field(&TournamentRecord::Username, "username"), Field(&TournamentRecord::Score, "score"),
      Field(&TournamentRecord::SubScore, "sub_score"), Field(&TournamentRecord::NumScore, "num_score"),
      Field(&TournamentRecord::Metadata, "metadata"), Field(&TournamentRecord::CreateTime, "create_time"),
      Field(&TournamentRecord::UpdateTime, "update_time"), Field(&TournamentRecord::ExpiryTime, "expiry_time"),
      Field(&TournamentRecord::Rank, "rank"), Field(&TournamentRecord::MaxNumScore, "max_num_score"));
};

struct TournamentRecordsList {
  std::vector<TournamentRecord> TournamentRecords;
  std::optional<std::string> Cursor;  // none: no further page
  static constexpr auto kFields =
      std::make_tuple(Field(&TournamentRecordsList::TournamentRecords, "tournament_records"),
                      Field(&TournamentRecordsList::Cursor, "cursor"));
};

// A tournament with the user's group and a page of its records.
struct TournamentInfo {
  backend::tournament::Tournament Tournament;
  backend::tournament::TournamentGroup TournamentGroup;
  backend::tournament::TournamentRecordsList TournamentRecordsList;
  static constexpr auto kFields = std::make_tuple(
      Field(&TournamentInfo::Tournament, "tournament"), Field(&TournamentInfo::TournamentGroup, "tournament_group"),
      Field(&TournamentInfo::TournamentRecordsList, "tournament_records_list"));
};

// One placing at the end of a tournament period.
struct TournamentWinner {
  std::string TournamentId;
  DateTime TournamentEndTime;  // always present
  std::string TournamentGroupId;
  std::string RecordMetadata;  // a JSON text, kept unparsed
  int32_t Rank = 0;
  static constexpr auto kFields = std::make_tuple(Field(&TournamentWinner::TournamentId, "tournament_id"),
                                                  Field(&TournamentWinner::TournamentEndTime, "tournament_end_time"),
                                                  Field(&TournamentWinner::TournamentGroupId, "tournament_group_id"),
                                                  Field(&TournamentWinner::RecordMetadata, "record_metadata"),
                                                  Field(&TournamentWinner::Rank, "rank"));
};

struct TournamentWinnersList {
  std::vector<TournamentWinner> TournamentWinners;
  std::optional<std::string> Cursor;  // none: no further page
  static constexpr auto kFields =
      std::make_tuple(Field(&TournamentWinnersList::TournamentWinners, "tournament_winners"),
                      Field(&TournamentWinnersList::Cursor, "cursor"));
};

}  // namespace backend::tournament
