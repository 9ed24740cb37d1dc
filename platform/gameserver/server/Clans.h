#pragma once

namespace gameserver {

class GameServer;

// Clans: the group endpoints of the client (listings, updates, promotion,
// demotion, kick, ban, leave, delete) and the clan procedures (create, get,
// list, recommend, join, accept, country code, minimum level). Admins
// (states 0 and 1) run a clan, only its super admin deletes it; a user is in
// at most one clan; names are unique without case.
void AddClanRpcs(GameServer& server);

}  // namespace gameserver
