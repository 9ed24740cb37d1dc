#pragma once

#include <string>

#include "platform/engine/Math.h"

class GameContext;
class GameEntity;
enum class ItemRarity : int32_t;

// Drops of a dungeon run: they jump from where the enemy fell to a point
// within 1 of it on the board and lie there, collectible.
namespace CollectibleDropExtensions {

inline constexpr const char* kPrefab = "Prefabs/CollectibleDrop";
inline constexpr float kLandingDuration = 0.3f;

GameEntity* DropCurrency(GameContext& game, engine::Vec3 position, const std::string& id, double amount);
GameEntity* DropItem(GameContext& game, engine::Vec3 position, const std::string& id, ItemRarity rarity);
// The currency or item a drop stands for; empty for neither.
const std::string& IdOf(const GameEntity& drop);

}  // namespace CollectibleDropExtensions
