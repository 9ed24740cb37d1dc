#pragma once

#include <string>

class MetaContext;
struct DroneNPCConfigComponent;

namespace DroneExtensions {

// Seconds of order-gold boost one sending gives: the longer time once the
// drone upgrade is owned.
double GetActiveTime(const MetaContext& meta, const DroneNPCConfigComponent& config);
// The active time as the popup and the widget show it: days folded into
// hours, at most four parts.
std::string FormatActiveTime(const MetaContext& meta, const DroneNPCConfigComponent& config);

}  // namespace DroneExtensions
