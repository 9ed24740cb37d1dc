/*
 * Defines plain records for accounts, users and their paged lists, each with a kFields table that
 * pairs its members with JSON keys. The JSON helpers read and write records through these tables,
 * so a member left out of kFields isn't carried. Records nest: an Account holds a User, which
 * holds UserMetadata, which may hold UserStats.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"
#include "platform/gameserver/ApiUser.h"

// The account records other modules share (friends, clans build users from
// the client's user records).
namespace backend::account {

struct UserStats {
  int64_t Score = 0;
  int64_t SubScore = 0;
  int64_t CompletedOrderCount = 0;
  // Stands after the members because a static member's initialiser can name only what is declared
  // above it. The key strings are the wire format: changing one breaks the exchange with the
  // server, while a member can be renamed freely.
  static constexpr auto kFields =
      std::make_tuple(Field(&UserStats::Score, "score"), Field(&UserStats::SubScore, "sub_score"),
                      Field(&UserStats::CompletedOrderCount, "completed_order_count"));
};

struct UserMetadata {
  // Optional, so that a missing code stays distinct from an empty one.
  std::optional<std::string> CountryCode;
  // Absent stats are not the same as stats of zero; test before dereferencing.
  std::optional<UserStats> Stats;
  DateTime LastOnlineTime{};

  // Has to be spelled out, since declaring the text constructor removes the implicit one, and
  // User's own default constructor needs it.
  UserMetadata() = default;
  // The text must hold a JSON object; none, empty or null is refused.
  explicit UserMetadata(const std::string& jsonText);

  static constexpr auto kFields =
      std::make_tuple(Field(&UserMetadata::CountryCode, "country_code"), Field(&UserMetadata::Stats, "stats"),
                      Field(&UserMetadata::LastOnlineTime, "last_online_time"));
};

struct User {
  std::string AppleId;
  std::string AvatarUrl;
  // Kept as the text received, like UpdateTime, whereas the metadata's LastOnlineTime is a parsed
  // DateTime.
  std::string CreateTime;
  std::string DisplayName;
  int32_t EdgeCount = 0;
  std::string FacebookId;
  std::string FacebookInstantGameId;
  std::string GamecenterId;
  std::string GoogleId;
  std::string Id;
  std::string LangTag;
  std::string Location;
  // Held in parsed form, though the client's record carries it as JSON text.
  UserMetadata Metadata;
  bool Online = false;
  std::string SteamId;
  std::string Timezone;
  std::string UpdateTime;
  std::string Username;

  User() = default;
  // Fails as the metadata's text constructor does.
  explicit User(const gs::ApiUser& record);

  static constexpr auto kFields = std::make_tuple(
      Field(&User::AppleId, "apple_id"), Field(&User::AvatarUrl, "avatar_url"), Field(&User::CreateTime, "create_time"),
      Field(&User::DisplayName, "display_name"), Field(&User::EdgeCount, "edge_count"),
      Field(&User::FacebookId, "facebook_id"), Field(&User::FacebookInstantGameId, "facebook_instant_game_id"),
      Field(&User::GamecenterId, "gamecenter_id"), Field(&User::GoogleId, "google_id"), Field(&User::Id, "id"),
      Field(&User::LangTag, "lang_tag"), Field(&User::Location, "location"), Field(&User::Metadata, "metadata"),
      Field(&User::Online, "online"), Field(&User::SteamId, "steam_id"), Field(&User::Timezone, "timezone"),
      Field(&User::UpdateTime, "update_time"), Field(&User::Username, "username"));
};

struct Account {
  std::optional<std::string> CustomId;
  std::string DisableTime;
  std::optional<std::string> Email;
  // The type is qualified because the member has the same name; a bare User would change meaning
  // within the class.
  backend::account::User User;
  std::string VerifyTime;
  static constexpr auto kFields = std::make_tuple(
      Field(&Account::CustomId, "custom_id"), Field(&Account::DisableTime, "disable_time"),
      Field(&Account::Email, "email"), Field(&Account::User, "user"), Field(&Account::VerifyTime, "verify_time"));
};

// One page of accounts. Its Cursor is what the next ListAccounts or ListAccountsByScore call takes
// as cursor.
struct AccountList {
  std::optional<std::string> Cursor;  // the key of the next page
  std::vector<Account> Accounts;
  static constexpr auto kFields =
      std::make_tuple(Field(&AccountList::Cursor, "cursor"), Field(&AccountList::Accounts, "accounts"));
};

// Same paging shape as AccountList, but with bare users, without email or custom id.
struct UserList {
  std::optional<std::string> Cursor;
  std::vector<User> Users;
  static constexpr auto kFields = std::make_tuple(Field(&UserList::Cursor, "cursor"), Field(&UserList::Users, "users"));
};

// A flat, short form of a user: the scores sit beside the id rather than under metadata and stats,
// so its JSON can't be read as a User's.
struct UserSummary {
  std::string Id;
  std::string Username;
  std::optional<std::string> DisplayName;
  std::optional<std::string> FacebookId;
  std::optional<std::string> AvatarUrl;
  // Zero also stands for a score that was never set.
  int64_t Score = 0;
  int64_t SubScore = 0;

  UserSummary() = default;
  explicit UserSummary(const std::string& jsonText);

  static constexpr auto kFields =
      std::make_tuple(Field(&UserSummary::Id, "id"), Field(&UserSummary::Username, "username"),
                      Field(&UserSummary::DisplayName, "display_name"), Field(&UserSummary::FacebookId, "facebook_id"),
                      Field(&UserSummary::AvatarUrl, "avatar_url"), Field(&UserSummary::Score, "score"),
                      Field(&UserSummary::SubScore, "sub_score"));
};

// Debug text forms: each field as a label and its value, in order.
std::string ToString(const UserStats& stats);
std::string ToString(const UserMetadata& metadata);
std::string ToString(const User& user);
std::string ToString(const Account& account);

}  // namespace backend::account
