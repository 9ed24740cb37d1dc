#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"
#include "backend/core/ModuleConfig.h"
#include "backend/modules/account/AccountModels.h"
#include "platform/gameserver/ApiFriend.h"

namespace backend::friends {

// The module's settings from the server's module list.
class FriendsModuleConfig : public ModuleConfig {
 public:
  FriendsModuleConfig() : ModuleConfig(ModuleConfigMap{}) {}
  // "max_friend_count" must be there (std::out_of_range otherwise); null
  // gives 0.
  explicit FriendsModuleConfig(const ModuleConfigMap& config);

  int32_t MaxFriendCount = 0;
  std::string ToString() const { return "MaxFriendCount: " + std::to_string(MaxFriendCount); }
};

enum class FriendState : int32_t {
  FriendWithEachOther = 0,
  RequestSent = 1,
  RequestReceived = 2,
  Banned = 3,
  NotFriends = 4,
  Itself = 5,
};

enum class FriendModuleFailureReason : int32_t { MaximumFriendsReached = 0, Unknown = 1 };

// Another player as the session's user sees them. Equal by the user's id;
// a friend without a user is equal only to itself and hashes to 0.
struct Friend {
  FriendState State = FriendState::FriendWithEachOther;
  std::string UpdateTime;
  std::optional<account::User> User;
  int32_t Rank = 0;

  Friend() = default;
  // Fails as the user's constructor does. Rank stays 0.
  explicit Friend(const gs::ApiFriend& record);
  // The JSON text of one friend; Rank stays 0 whatever the text holds.
  explicit Friend(const std::string& json);

  bool operator==(const Friend& other) const;
  size_t Hash() const;
  std::string ToString() const;

  static constexpr auto kFields =
      std::make_tuple(Field(&Friend::State, "state"), Field(&Friend::UpdateTime, "update_time"),
                      Field(&Friend::User, "user"), Field(&Friend::Rank, "rank"));
};

struct FriendHash {
  size_t operator()(const Friend& f) const { return f.Hash(); }
};

struct FriendList {
  std::optional<std::string> Cursor;
  std::vector<Friend> Friends;
  static constexpr auto kFields =
      std::make_tuple(Field(&FriendList::Cursor, "cursor"), Field(&FriendList::Friends, "friends"));
};

// The one-user requests share their shape.
template <int Kind>
struct UserIdReq {
  std::string UserId;
  static constexpr auto kFields = std::make_tuple(Field(&UserIdReq::UserId, "user_id"));
};
using AddFriendReq = UserIdReq<0>;
using SendFriendRequestReq = UserIdReq<1>;
using AcceptFriendRequestReq = UserIdReq<2>;
using RejectFriendRequestReq = UserIdReq<3>;
using CancelFriendRequestReq = UserIdReq<4>;
using BlockFriendReq = UserIdReq<5>;
using UnblockFriendReq = UserIdReq<6>;

// The member is named in the singular, its JSON in the plural.
struct RemoveFriendsReq {
  std::vector<std::string> UserId;
  static constexpr auto kFields = std::make_tuple(Field(&RemoveFriendsReq::UserId, "user_ids"));
};

struct ListFriendsReq {
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListFriendsReq::Limit, "limit"), Field(&ListFriendsReq::Cursor, "cursor"));
};

struct SearchFriendsReq {
  std::string DisplayName;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&SearchFriendsReq::DisplayName, "display_name"), Field(&SearchFriendsReq::Limit, "limit"),
                      Field(&SearchFriendsReq::Cursor, "cursor"));
};

struct RecommendFriendsReq {
  std::optional<int64_t> MinScore;
  std::optional<int64_t> MaxScore;
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(
      Field(&RecommendFriendsReq::MinScore, "min_score"), Field(&RecommendFriendsReq::MaxScore, "max_score"),
      Field(&RecommendFriendsReq::Limit, "limit"), Field(&RecommendFriendsReq::Cursor, "cursor"));
};

template <int Kind>
struct CountReq {
  int32_t Count = 0;
  static constexpr auto kFields = std::make_tuple(Field(&CountReq::Count, "count"));
};
using AddRandomFriendsReq = CountReq<0>;
using ReceiveRandomFriendRequestsReq = CountReq<1>;
using SendRandomFriendRequestsReq = CountReq<2>;
using AcceptRandomFriendRequestsReq = CountReq<3>;

}  // namespace backend::friends
