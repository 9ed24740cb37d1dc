/*
 * Builds friends and the module's settings from server data, and defines how friends compare, hash
 * and print.
 */
#include "backend/modules/friends/FriendsModels.h"

#include <functional>

namespace backend::friends {
namespace {

const char* StateName(FriendState state) {
  switch (state) {
    case FriendState::FriendWithEachOther: return "FriendWithEachOther";
    case FriendState::RequestSent: return "RequestSent";
    case FriendState::RequestReceived: return "RequestReceived";
    case FriendState::Banned: return "Banned";
    case FriendState::NotFriends: return "NotFriends";
    case FriendState::Itself: return "Itself";
  }
  // Reached for numbers outside the enum, which the cast from a client record lets through: a
  // state of 9 prints "Unknown".
  return "Unknown";
}

}  // namespace

FriendsModuleConfig::FriendsModuleConfig(const ModuleConfigMap& config) : ModuleConfig(config) {
  const Json& value = config.at("max_friend_count");
  if (!value.is_null()) MaxFriendCount = FromJson<int32_t>(value);
}

Friend::Friend(const gs::ApiFriend& record)
    : State(static_cast<FriendState>(record.State)), UpdateTime(record.UpdateTime), User(account::User(record.User)) {}

// Copies member by member to leave Rank out; a new field must be added here to be read.
Friend::Friend(const std::string& json) {
  const Friend read = ReadJson<Friend>(json);
  State = read.State;
  UpdateTime = read.UpdateTime;
  User = read.User;
}

bool Friend::operator==(const Friend& other) const {
  if (!User || !other.User) return this == &other;
  return User->Id == other.User->Id;
}

// Hashes the same id that equality compares, so equal friends hash alike even if their states
// differ. Change the two together.
size_t Friend::Hash() const { return User ? std::hash<std::string>{}(User->Id) : 0; }

std::string Friend::ToString() const {
  return std::string("State: ") + StateName(State) + "UpdateTime: " + UpdateTime +
         "User: " + (User ? account::ToString(*User) : "") + "Rank: " + std::to_string(Rank);
}

}  // namespace backend::friends
