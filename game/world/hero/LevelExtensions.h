#pragma once

#include <cstdint>

// The level number kept with the player's progress.
namespace LevelExtensions {

// 1 while the progress holds none yet.
int32_t CurrentLevel();
// Replaces it, so its listeners hear the change; creates it when missing.
void SetCurrentLevel(int32_t value);

}  // namespace LevelExtensions
