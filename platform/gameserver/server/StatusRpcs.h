#pragma once

namespace gameserver {

class GameServer;

// What a client asks the server before anything else: "HealthCheck" (the
// modules of the config's "modules" list), "GetCurrentTime" (the server's
// clock in nanoseconds) and "GetForcedUpdate" (whether the version sent is
// below the config's "forced_update": {"below": version}).
void AddStatusRpcs(GameServer& server);

}  // namespace gameserver
