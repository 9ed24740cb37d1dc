#pragma once

// The colour of the ads service's log lines.
inline constexpr const char* kAdsLogColor = "FFA500";
