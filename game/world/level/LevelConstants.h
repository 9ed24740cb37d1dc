#pragma once

#include "platform/engine/Math.h"

class MetaContext;

// The level's fixed places and sizes.
namespace LevelConstants {

inline constexpr const char* kMainWorld = "dv_world_main";
inline constexpr engine::Vec3 kCameraPosition{0, -0.5f, -10};
inline constexpr engine::Vec3 kBoardPosition{0, -1.5f, 0};
inline constexpr engine::Vec3 kMainWorldHeroPosition{0.35f, -2.15f, 0};
inline constexpr engine::Vec3 kHeroPosition{0, -1.5f, 0};
// Where the camera stands from the hero it follows.
inline constexpr engine::Vec3 kCameraOffset{0, 1.5f, 0};
inline constexpr engine::Vec2 kSeaOffset{4, 4};
inline constexpr engine::Vec2 kSeaOffsetPremium{6, 6};
// Spawn times the timer starts at on a fresh island, so the board fills at once.
inline constexpr float kFreshBoardSpawnTimes = 9999;

// The sea band around boards: wider once the player owns the premium sea.
engine::Vec2 GetSeaOffset(MetaContext& meta);

}  // namespace LevelConstants
