#pragma once

class Contexts;
class GameContext;
class GameEntity;

// What the island benchmarks share.
namespace bench_island {

// The three charged boosters and the speed booster, open at level 1 and
// lasting the whole run once active; a configuration object of its own.
inline constexpr const char* kBoosterConfigs = R"json({
  "seed_rain": {"SeedRainConfig": {"unlockLevel": 1, "duration": 1e9, "rechargeDuration": 60,
                                   "rechargeCost": 6, "seedPerSecond": 4, "tokenId": "diamond"}},
  "double_seed": {"DoubleSeedConfig": {"unlockLevel": 1, "duration": 1e9, "rechargeDuration": 60,
                                       "rechargeCost": 6, "tokenId": "diamond"}},
  "giant": {"GiantBoosterConfig": {"unlockLevel": 1, "duration": 1e9, "rechargeDuration": 60,
                                   "rechargeCost": 6, "tokenId": "diamond"}},
  "speed": {"SpeedBoosterConfig": {"speedMultiplier": 1.5, "duration": 1e9, "unlockLevel": 1}}
})json";

// A level-1 player with statistics and the hero's stats entity.
void AddPlayer(Contexts& contexts);
// The level state asked to enter `worldId`; the caller runs the frame and
// then clears the entering flag.
GameEntity* EnterWorld(GameContext& game, const char* worldId);
// `count` objects on a grid round the origin under the hero-nearby checks,
// half circles and half rectangles, every tenth interactable.
void AddNearbyObjects(GameContext& game, int count);

}  // namespace bench_island
