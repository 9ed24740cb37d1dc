/*
 * Defines the JSON bodies that the clan module sends with its procedures. The module fills a
 * record from its arguments, by constructor for creating and listing and by braces for the rest,
 * and kFields gives the wire name of each member. Members filled by braces follow declaration
 * order, so reordering them changes what existing calls send. Nothing is validated here; the
 * search rules are checked in ListClans before its request is built.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "backend/core/JsonModel.h"

// The clan procedures' requests; an absent text or value goes as null.
namespace backend::clan {

using Text = std::optional<std::string>;

// Both members have the same type and are filled by position, clan first: swapping them would
// compile and send the ids under the wrong names.
struct AcceptClanMemberReq {
  Text ClanId;
  Text MemberId;
  static constexpr auto kFields = std::make_tuple(Field(&AcceptClanMemberReq::ClanId, "clan_id"),
                                                  Field(&AcceptClanMemberReq::MemberId, "member_id"));
};

struct CreateClanReq {
  // The member limit a clan gets unless told otherwise.
  static constexpr int32_t ClanDefaultMaxMemberCount = 50;

  Text Name;
  Text Description;
  Text LangTag;
  Text CountryCode;
  bool IsOpen = false;
  // The default holds for a default-constructed request only. The long constructor always
  // overwrites it, so CreateClan sends whatever limit its caller gave, 0 included.
  int32_t MaxCount = ClanDefaultMaxMemberCount;
  Text AvatarUrl;
  int32_t MinLevel = 0;

  CreateClanReq() = default;
  // The parameters come in a different order from the members: avatar first here, name first in
  // the struct. Go by this list when calling.
  CreateClanReq(Text avatarUrl, Text name, bool isOpen, int32_t minLevel, Text description, int32_t maxCount,
                Text langTag, Text countryCode)
      : Name(std::move(name)),
        Description(std::move(description)),
        LangTag(std::move(langTag)),
        CountryCode(std::move(countryCode)),
        IsOpen(isOpen),
        MaxCount(maxCount),
        AvatarUrl(std::move(avatarUrl)),
        MinLevel(minLevel) {}

  static constexpr auto kFields =
      std::make_tuple(Field(&CreateClanReq::Name, "name"), Field(&CreateClanReq::Description, "description"),
                      Field(&CreateClanReq::LangTag, "lang_tag"), Field(&CreateClanReq::CountryCode, "country_code"),
                      Field(&CreateClanReq::IsOpen, "is_open"), Field(&CreateClanReq::MaxCount, "max_count"),
                      Field(&CreateClanReq::AvatarUrl, "avatar_url"), Field(&CreateClanReq::MinLevel, "min_level"));
};

struct GetClanReq {
  // Sent as "id", where the other requests that name a clan use "clan_id".
  Text Id;
  static constexpr auto kFields = std::make_tuple(Field(&GetClanReq::Id, "id"));
};

struct JoinClanReq {
  Text ClanId;
  static constexpr auto kFields = std::make_tuple(Field(&JoinClanReq::ClanId, "clan_id"));
};

struct ListClanReq {
  Text Name;
  // Not a constructor parameter, so a search built by ListClans leaves it absent.
  Text LangTag;
  // Optional, as is IsOpen, so that no filter stays distinct from filtering on 0 or on closed
  // clans.
  std::optional<int32_t> Members;
  std::optional<bool> IsOpen;
  int32_t Limit = 100;
  Text Cursor;

  ListClanReq() = default;
  ListClanReq(Text name, std::optional<int32_t> members, std::optional<bool> isOpen, int32_t limit, Text cursor)
      : Name(std::move(name)), Members(members), IsOpen(isOpen), Limit(limit), Cursor(std::move(cursor)) {}

  static constexpr auto kFields =
      std::make_tuple(Field(&ListClanReq::Name, "name"), Field(&ListClanReq::LangTag, "lang_tag"),
                      Field(&ListClanReq::Members, "members"), Field(&ListClanReq::IsOpen, "is_open"),
                      Field(&ListClanReq::Limit, "limit"), Field(&ListClanReq::Cursor, "cursor"));
};

// Has no constructor, so the module fills it by position: limit, then cursor.
struct RecommendClansReq {
  int32_t Limit = 100;
  Text Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&RecommendClansReq::Limit, "limit"), Field(&RecommendClansReq::Cursor, "cursor"));
};

struct UpdateClanCountryCodeReq {
  Text ClanId;
  Text CountryCode;
  static constexpr auto kFields = std::make_tuple(Field(&UpdateClanCountryCodeReq::ClanId, "clan_id"),
                                                  Field(&UpdateClanCountryCodeReq::CountryCode, "country_code"));
};

// Carries the level alone; the other metadata values are not part of this request.
struct UpdateClanMinLevelReq {
  Text ClanId;
  int32_t MinLevel = 0;
  static constexpr auto kFields = std::make_tuple(Field(&UpdateClanMinLevelReq::ClanId, "clan_id"),
                                                  Field(&UpdateClanMinLevelReq::MinLevel, "min_level"));
};

}  // namespace backend::clan
