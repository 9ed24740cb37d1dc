#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/gameserver/server/Rpc.h"

namespace gameserver {

class GameServer;
class Store;
struct UserRow;

// What these procedures share: a success reply holding `data`, and a time
// as ISO 8601 UTC text to the second.
RpcReply DataSuccess(const nlohmann::json& data);
// A user as others see it: no e-mail, custom id or credential.
nlohmann::json PublicUserView(Store& store, const UserRow& user);
std::string IsoUtc(int64_t unixSeconds);

// The accounts' procedures (the caller's own account, others' without their
// e-mail, custom id or credentials, pages by name or score) and the game
// data's (each user's own records, versioned).
void AddAccountRpcs(GameServer& server);
void AddStorageRpcs(GameServer& server);
// The config's "assets" (category, name, download_uri, expire_time) and
// "live_events" (the events' records as the client reads them); entries that
// are not objects are skipped. A join opens a cycle of the caller's; stage
// claims take the stage's rewards from the config, never the caller's list.
void AddContentRpcs(GameServer& server);
// One claim per server-UTC day; the streak counts consecutive days and picks
// the reward from the config's "daily_rewards" {"rewards": [...]}, cycling.
void AddDailyRewardRpcs(GameServer& server);
// Codes exist once; a user's voucher is claimable by that user only;
// creation answers tests only.
void AddVoucherRpcs(GameServer& server);

}  // namespace gameserver
