#pragma once

#include <optional>
#include <string>

namespace gameserver {

class GameServer;
class Store;

// Friendships with their states from each side; every change starts from
// the caller's side. The health config's "friend" module sets
// "max_friend_count", which add, request and accept keep ("13500").
void AddFriendRpcs(GameServer& server);

// Links the caller with the users whose Facebook ids the token names; the
// reason when the token is refused.
std::optional<std::string> ImportFacebookFriends(Store& store, const std::string& userId, const std::string& token,
                                                 const std::string& now);

}  // namespace gameserver
