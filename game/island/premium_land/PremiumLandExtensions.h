#pragma once

#include "framework/utils/DateTime.h"

class Contexts;
class GameContext;

// What the premium-land systems share.
namespace PremiumLandExtensions {

inline constexpr const char* kMainWorld = "dv_world_main";

// Midnight of the UTC day of the time service's now.
DateTime UtcToday();
// A world entity is there and it is the main island.
bool IsMainWorld(const GameContext& game);

}  // namespace PremiumLandExtensions
