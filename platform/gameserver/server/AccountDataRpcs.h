#pragma once

namespace gameserver {

class GameServer;

// The accounts' procedures (the caller's own account, others' without their
// e-mail, custom id or credentials, pages by name or score) and the game
// data's (each user's own records, versioned).
void AddAccountRpcs(GameServer& server);
void AddStorageRpcs(GameServer& server);
// The config's "assets" (category, name, download_uri, expire_time) and
// "live_events" (the events' records as the client reads them).
void AddContentRpcs(GameServer& server);
// One claim per server-UTC day; the streak counts consecutive days and picks
// the reward from the config's "daily_rewards" {"rewards": [...]}, cycling.
void AddDailyRewardRpcs(GameServer& server);
// Codes exist once; a user's voucher is claimable by that user only;
// creation answers tests only.
void AddVoucherRpcs(GameServer& server);

}  // namespace gameserver
