/*
 * Declares the clan records and how they map to JSON. Each record's kFields pairs its members with
 * their wire names, so a member left out of that tuple has no JSON name there. The records nest: a
 * list holds clans, a clan holds optional metadata, and metadata holds optional statistics.
 * ClanData and Member can also be built from the client's group records, which is how the module's
 * group calls return the same types as its procedures.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/BaseRes.h"
#include "backend/core/JsonModel.h"
#include "backend/modules/account/AccountModels.h"
#include "platform/gameserver/ApiGroup.h"

// The clan records of the game server's wire format, and the two built from
// the client's group records.
namespace backend::clan {

struct ClanStats {
  int64_t Score = 0;
  int64_t SubScore = 0;
  int64_t CompletedOrderCount = 0;
  static constexpr auto kFields =
      std::make_tuple(Field(&ClanStats::Score, "score"), Field(&ClanStats::SubScore, "sub_score"),
                      Field(&ClanStats::CompletedOrderCount, "completed_order_count"));
};

// Reached by two routes: nested under "metadata" in a clan's JSON, or parsed from the metadata
// text of a group record. Both use these names, so a renamed key affects both.
struct ClanMetadata {
  int32_t MinLevel = 0;
  std::optional<std::string> CountryCode;
  // Optional apart from the metadata itself, so check both levels before reading a score.
  std::optional<ClanStats> Stats;
  static constexpr auto kFields =
      std::make_tuple(Field(&ClanMetadata::MinLevel, "min_level"), Field(&ClanMetadata::CountryCode, "country_code"),
                      Field(&ClanMetadata::Stats, "stats"));
};

struct ClanData {
  std::optional<std::string> Id;
  std::optional<std::string> CreatorId;
  std::optional<std::string> Name;
  std::optional<std::string> Description;
  std::optional<std::string> AvatarUrl;
  std::optional<std::string> LangTag;
  std::optional<ClanMetadata> Metadata;
  bool Open = false;
  int32_t EdgeCount = 0;
  int32_t MaxCount = 0;
  std::optional<std::string> CreateTime;
  std::optional<std::string> UpdateTime;
  // Filled from JSON only; the group constructor does not set it.
  std::optional<std::string> DisableTime;

  // Has to be declared, since the constructor below suppresses the implicit one.
  ClanData() = default;
  // Fails with the parser's error when the group's metadata is not JSON; an
  // empty metadata text leaves the metadata absent.
  explicit ClanData(const gs::ApiGroup& group);

  static constexpr auto kFields = std::make_tuple(
      Field(&ClanData::Id, "id"), Field(&ClanData::CreatorId, "creator_id"), Field(&ClanData::Name, "name"),
      Field(&ClanData::Description, "description"), Field(&ClanData::AvatarUrl, "avatar_url"),
      Field(&ClanData::LangTag, "lang_tag"), Field(&ClanData::Metadata, "metadata"), Field(&ClanData::Open, "open"),
      Field(&ClanData::EdgeCount, "edge_count"), Field(&ClanData::MaxCount, "max_count"),
      Field(&ClanData::CreateTime, "create_time"), Field(&ClanData::UpdateTime, "update_time"),
      Field(&ClanData::DisableTime, "disable_time"));
};

struct ClanList {
  std::optional<std::string> Cursor;
  std::vector<ClanData> Clans;
  static constexpr auto kFields = std::make_tuple(Field(&ClanList::Cursor, "cursor"), Field(&ClanList::Clans, "clans"));
};

struct ClanSummary {
  std::optional<std::string> Id;
  std::optional<std::string> Name;
  std::optional<std::string> AvatarUrl;
  int64_t Score = 0;
  int64_t SubScore = 0;
  int32_t EdgeCount = 0;

  ClanSummary() = default;
  // Fails with the parser's error on text that is not JSON.
  explicit ClanSummary(const std::string& jsonText);

  static constexpr auto kFields =
      std::make_tuple(Field(&ClanSummary::Id, "id"), Field(&ClanSummary::Name, "name"),
                      Field(&ClanSummary::AvatarUrl, "avatar_url"), Field(&ClanSummary::Score, "score"),
                      Field(&ClanSummary::SubScore, "sub_score"), Field(&ClanSummary::EdgeCount, "edge_count"));
};

// The order carries meaning: GetUsersClan treats a value of JoinRequest or above as not belonging
// to the clan. A new state for real members must therefore stay below 3.
enum class MemberState : int32_t { SuperAdmin = 0, Admin = 1, Member = 2, JoinRequest = 3, NotMember = 4 };

struct Member {
  // Kept as the plain number, so a value outside MemberState survives unchanged. The default 0
  // equals SuperAdmin, so set it before reading it as a role.
  int32_t State = 0;
  account::User User;

  Member() = default;
  // Fails as the user's metadata does.
  explicit Member(const gs::ApiGroupUser& entry);

  static constexpr auto kFields = std::make_tuple(Field(&Member::State, "state"), Field(&Member::User, "user"));
};

// One page of members. ListMembers leaves Cursor absent when the client's page has an empty one,
// so test for presence rather than for "".
struct MemberList {
  std::optional<std::string> Cursor;
  std::vector<Member> Members;
  static constexpr auto kFields =
      std::make_tuple(Field(&MemberList::Cursor, "cursor"), Field(&MemberList::Members, "members"));
};

using GetClanRes = BaseRes<ClanData>;
using ListClanRes = BaseRes<ClanList>;
using RecommendClansRes = BaseRes<ClanList>;

// Debug text forms; a missing metadata or statistics prints 0 and nothing.
std::string ToString(const ClanStats& stats);
std::string ToString(const ClanMetadata& metadata);
std::string ToString(const ClanData& clan);
std::string ToString(const Member& member);

}  // namespace backend::clan
