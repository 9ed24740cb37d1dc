/*
 * Logs that an area query filled the collider buffer, so units may be missing.
 */
#include "game/combat/combat/UnitsAround.h"

#include "platform/engine/Log.h"

namespace EnemyExtensions::detail {

void WarnFull() { engine::Log::Warning("OverlapCircle exceeded buffer size."); }

}  // namespace EnemyExtensions::detail
