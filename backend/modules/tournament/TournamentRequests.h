/*
 * Holds one plain struct per tournament operation that has inputs, each pairing its members with
 * their JSON names through kFields. TournamentModule fills a struct by position and passes it to
 * the call, and the field table supplies the names under which the values are written. The structs
 * have no constructors, so member order is a contract twice over: it decides which braced value
 * lands where, and kFields repeats it for the output. A new member therefore needs a matching
 * change both in kFields and at the place where the struct is built.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"

// The tournament operations' requests, written with every member in this
// order, an absent value as null.
namespace backend::tournament {

// Everything but the id is optional, matching the module method, which hands its optionals on
// unchanged.
struct ListTournamentWinnersReq {
  std::string TournamentId;
  std::optional<DateTime> TournamentEndTime;
  // 64 bits wide, while the page limit below is 32; the two are easily confused, as both are
  // optional integers.
  std::optional<int64_t> RankLimit;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  // The table has to stay below the members, because an initializer inside the class can only name
  // members already declared. Being static, it takes no place in the braced initialisation.
  static constexpr auto kFields = std::make_tuple(
      Field(&ListTournamentWinnersReq::TournamentId, "tournament_id"),
      Field(&ListTournamentWinnersReq::TournamentEndTime, "tournament_end_time"),
      Field(&ListTournamentWinnersReq::RankLimit, "rank_limit"), Field(&ListTournamentWinnersReq::Limit, "limit"),
      Field(&ListTournamentWinnersReq::Cursor, "cursor"));
};

// Differs from the winners' request only in having no end time, so the braced values of one do not
// line up with the other.
struct ListUsersTournamentResultsReq {
  std::string TournamentId;
  std::optional<int64_t> RankLimit;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(Field(&ListUsersTournamentResultsReq::TournamentId, "tournament_id"),
                                                  Field(&ListUsersTournamentResultsReq::RankLimit, "rank_limit"),
                                                  Field(&ListUsersTournamentResultsReq::Limit, "limit"),
                                                  Field(&ListUsersTournamentResultsReq::Cursor, "cursor"));
};

// The scores apply to every id in the list; there is no way to give one tournament its own score
// within a single request.
struct CreateTournamentRecordsForUserReq {
  std::vector<std::string> TournamentIds;
  // The zeros only matter when a struct is built without values; the module passes both scores
  // each time.
  int64_t Score = 0;
  int64_t SubScore = 0;
  static constexpr auto kFields =
      std::make_tuple(Field(&CreateTournamentRecordsForUserReq::TournamentIds, "tournament_ids"),
                      Field(&CreateTournamentRecordsForUserReq::Score, "score"),
                      Field(&CreateTournamentRecordsForUserReq::SubScore, "sub_score"));
};

// The number of records to make travels as "count".
struct CreateRandomTournamentRecordsReq {
  // The name on the wire comes from the string in kFields and not from the member, so renaming
  // this member would leave the request unchanged, while editing the string would change it.
  int64_t Score = 0;
  static constexpr auto kFields = std::make_tuple(Field(&CreateRandomTournamentRecordsReq::Score, "count"));
};

// The end time may be absent here, in contrast to the group requests.
struct ListTournamentRecordsReq {
  std::string TournamentId;
  std::optional<DateTime> TournamentEndTime;
  // Optional in the struct, although the module's method takes a plain int32_t and so always fills
  // it.
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(
      Field(&ListTournamentRecordsReq::TournamentId, "tournament_id"),
      Field(&ListTournamentRecordsReq::TournamentEndTime, "tournament_end_time"),
      Field(&ListTournamentRecordsReq::Limit, "limit"), Field(&ListTournamentRecordsReq::Cursor, "cursor"));
};

// The user ids stand between the end time and the limit, and the module's braces follow that order
// and not its parameter order.
struct ListTournamentRecordsByUserIdsReq {
  std::string TournamentId;
  std::optional<DateTime> TournamentEndTime;
  std::vector<std::string> UserIds;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListTournamentRecordsByUserIdsReq::TournamentId, "tournament_id"),
                      Field(&ListTournamentRecordsByUserIdsReq::TournamentEndTime, "tournament_end_time"),
                      Field(&ListTournamentRecordsByUserIdsReq::UserIds, "user_ids"),
                      Field(&ListTournamentRecordsByUserIdsReq::Limit, "limit"),
                      Field(&ListTournamentRecordsByUserIdsReq::Cursor, "cursor"));
};

// Has the same members as ListTournamentRecordsReq, yet is a type of its own because its kFields
// must point at its own members.
struct ListTournamentRecordsByFriendsReq {
  std::string TournamentId;
  std::optional<DateTime> TournamentEndTime;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListTournamentRecordsByFriendsReq::TournamentId, "tournament_id"),
                      Field(&ListTournamentRecordsByFriendsReq::TournamentEndTime, "tournament_end_time"),
                      Field(&ListTournamentRecordsByFriendsReq::Limit, "limit"),
                      Field(&ListTournamentRecordsByFriendsReq::Cursor, "cursor"));
};

// The group id needs the end time beside it, so that member is a plain DateTime and is never
// written as null.
struct ListTournamentRecordsByGroupIdReq {
  std::string TournamentId;
  DateTime TournamentEndTime;  // always present
  std::string TournamentGroupId;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListTournamentRecordsByGroupIdReq::TournamentId, "tournament_id"),
                      Field(&ListTournamentRecordsByGroupIdReq::TournamentEndTime, "tournament_end_time"),
                      Field(&ListTournamentRecordsByGroupIdReq::TournamentGroupId, "tournament_group_id"),
                      Field(&ListTournamentRecordsByGroupIdReq::Limit, "limit"),
                      Field(&ListTournamentRecordsByGroupIdReq::Cursor, "cursor"));
};

// The clan id comes third, after an end time that may be absent; an absent one still takes its
// place in the braces.
struct ListTournamentRecordsByClanIdReq {
  std::string TournamentId;
  std::optional<DateTime> TournamentEndTime;
  std::string ClanId;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListTournamentRecordsByClanIdReq::TournamentId, "tournament_id"),
                      Field(&ListTournamentRecordsByClanIdReq::TournamentEndTime, "tournament_end_time"),
                      Field(&ListTournamentRecordsByClanIdReq::ClanId, "clan_id"),
                      Field(&ListTournamentRecordsByClanIdReq::Limit, "limit"),
                      Field(&ListTournamentRecordsByClanIdReq::Cursor, "cursor"));
};

// Carries no clan id, which is the whole difference from the request above.
struct ListTournamentRecordsByClanReq {
  std::string TournamentId;
  std::optional<DateTime> TournamentEndTime;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(
      Field(&ListTournamentRecordsByClanReq::TournamentId, "tournament_id"),
      Field(&ListTournamentRecordsByClanReq::TournamentEndTime, "tournament_end_time"),
      Field(&ListTournamentRecordsByClanReq::Limit, "limit"), Field(&ListTournamentRecordsByClanReq::Cursor, "cursor"));
};

// The three values that address a group, in the same order as at the start of
// ListTournamentRecordsByGroupIdReq.
struct GetTournamentGroupReq {
  std::string TournamentId;
  DateTime TournamentEndTime;  // always present
  std::string TournamentGroupId;
  static constexpr auto kFields =
      std::make_tuple(Field(&GetTournamentGroupReq::TournamentId, "tournament_id"),
                      Field(&GetTournamentGroupReq::TournamentEndTime, "tournament_end_time"),
                      Field(&GetTournamentGroupReq::TournamentGroupId, "tournament_group_id"));
};

// A single member holding the prefix as the caller gave it; an empty string is not filtered out
// here.
struct ResetTournamentReq {
  std::string TournamentIdPrefix;
  static constexpr auto kFields =
      std::make_tuple(Field(&ResetTournamentReq::TournamentIdPrefix, "tournament_id_prefix"));
};

}  // namespace backend::tournament
