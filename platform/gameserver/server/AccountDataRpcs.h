#pragma once

namespace gameserver {

class GameServer;

// The accounts' procedures (the caller's own account, others' without their
// e-mail, custom id or credentials, pages by name or score) and the game
// data's (each user's own records, versioned).
void AddAccountRpcs(GameServer& server);
void AddStorageRpcs(GameServer& server);

}  // namespace gameserver
