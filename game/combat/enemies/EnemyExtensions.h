#pragma once

#include <string>

#include "platform/engine/Math.h"

class GameEntity;

// Building enemies.
namespace EnemyExtensions {

inline constexpr const char* kHealthBar = "Prefabs/UI/ContextUIs/HealthBar";

// A new enemy of configuration `id` at `at`, following the hero, with its
// health bar and after its configuration's init scripts. Throws
// std::invalid_argument for an id that names no enemy.
GameEntity* CreateEnemy(const std::string& id, engine::Vec2 at);
// The configuration's stats, grown past the last configured dungeon level
// and capped by the combat configuration.
void InitializeEnemyStats(GameEntity& enemy);

}  // namespace EnemyExtensions
