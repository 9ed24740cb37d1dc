#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace gameserver {

class GameServer;
class Store;

// The payload's `field` as a text of 1 to `maxLength` bytes; else "12000".
std::string PayloadText(const nlohmann::json& payload, const char* field, size_t maxLength);
// A page cursor that is the last row's sequence number as text; absent or
// null is 0; anything else "12000".
int64_t ReadSeqCursor(const nlohmann::json& payload);

// Friendships with their states from each side; every change starts from
// the caller's side. The health config's "friend" module sets
// "max_friend_count", which add, request and accept keep ("13500").
void AddFriendRpcs(GameServer& server);
// Gifts under groups the sender names; one gift per receiver and group
// until its cool-down ends ("13000"); claimed by the receiver only, a sent
// gift removed by its sender, a received one by its receiver.
void AddGiftRpcs(GameServer& server);
// The caller's own score, sub-score (into the metadata's stats), display
// name (changed once: "51000"), avatar and picture; others' pictures are
// read only.
void AddProfileRpcs(GameServer& server);
// Invite acknowledgements, one per installed device ("13000") and made by
// the installing player only ("13500"); counts, read marks and claims per
// referenced user.
void AddInviteRpcs(GameServer& server);

// Links the caller with the users whose Facebook ids the token names; the
// reason when the token is refused.
std::optional<std::string> ImportFacebookFriends(Store& store, const std::string& userId, const std::string& token,
                                                 const std::string& now);

}  // namespace gameserver
