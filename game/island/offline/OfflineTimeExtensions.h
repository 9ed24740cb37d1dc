#pragma once

#include <string>

#include "framework/utils/DateTime.h"

// Time spent away, applied from the date of the last save. The catch-up of
// the timers is not built yet, so each of these does nothing for now.
namespace OfflineTimeExtensions {

inline void MetaOfflineTime(const DateTime& /*lastSave*/) {}
inline void WorldOfflineTime(const std::string& /*worldId*/, const DateTime& /*lastSave*/) {}
inline void MapOfflineTime(const DateTime& /*lastSave*/) {}

}  // namespace OfflineTimeExtensions
