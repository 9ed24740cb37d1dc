/*
 * Picks the drone's boost duration by whether the upgrade is owned, and formats that same value,
 * so the displayed time matches what DroneNPCSystem adds to the boost.
 */
#include "game/world/drone/DroneExtensions.h"

#include "game/island/boosters/BoosterOverlay.h"
#include "generated/MetaContext.h"
#include "generated/game/world/drone/drone.ecs.h"

namespace DroneExtensions {

double GetActiveTime(const MetaContext& meta, const DroneNPCConfigComponent& config) {
  return meta.isDroneBoostPurchased() ? config.boosterDurationWithPurchase : config.boosterDuration;
}

std::string FormatActiveTime(const MetaContext& meta, const DroneNPCConfigComponent& config) {
  return BoosterOverlay::FormatTimeChars(GetActiveTime(meta, config), false, 4);
}

}  // namespace DroneExtensions
